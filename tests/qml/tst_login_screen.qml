import QtQuick
import QtTest
import Kavex

// The sign-in page's view: the QR method first, the method switch with its cross-fade, the
// token hidden until the eye shows it, and the layout switch at 900.
TestCase {
    id: testCase
    name: "LoginScreen"
    width: 1000
    height: 760
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        LoginScreen { width: testCase.width; height: testCase.height }
    }

    function test_methodsAndTokenMask() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(findChild(page, "loginSplitLayout"))
        tryVerify(() => findChild(page, "qr_hero").opacity === 1)
        compare(findChild(page, "token_hero").visible, false)

        mouseClick(findChild(page, "loginSegment2"))
        compare(page.loginState.selectedMethod, 2)
        tryVerify(() => findChild(page, "token_hero").opacity === 1)
        tryVerify(() => !findChild(page, "qr_hero").visible)

        const field = findChild(page, "loginTokenField")
        mouseClick(field)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(page.loginState.tokenText, "ab")
        compare(field.echoMode, TextInput.Password)
        mouseClick(findChild(page, "loginRevealButton"))
        compare(field.echoMode, TextInput.Normal)

        // An empty check shows the message under the field; switching away clears it.
        page.loginState.tokenText = "  "
        mouseClick(findChild(page, "loginSubmitButton"))
        compare(findChild(page, "loginTokenErrorText").text, "Ingresa un token de acceso válido")
        mouseClick(findChild(page, "loginSegment0"))
        compare(page.loginState.errorMessage, "")
    }

    function test_layoutSwitchesAt900() {
        const page = createTemporaryObject(pageComponent, testCase)
        page.width = 899
        verify(findChild(page, "loginNarrowLayout"))
        page.width = 900
        verify(findChild(page, "loginSplitLayout"))
    }
}
