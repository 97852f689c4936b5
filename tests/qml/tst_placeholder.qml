import QtQuick
import QtTest
import Kavex

TestCase {
    name: "Smoke"
    function test_module_loads() {
        verify(Platform !== null)
    }
}
