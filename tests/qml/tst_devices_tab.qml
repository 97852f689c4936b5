import QtQuick
import QtTest
import Kavex

// The account page's "Dispositivos" tab over a stand-in for its LinkedDevicesState: the guest's
// invitation, the chips, the code field, the row/stacked break of the code row, the list with its
// count, the current device without a sign-out, the busy states, the keyboard path and the
// sign-out question covering the host rather than the tab.
TestCase {
    id: testCase
    name: "DevicesTab"
    width: 1000
    height: 800
    when: windowShown
    visible: true

    // Stands in for LinkedDevicesState: records what the view asks of it.
    Component {
        id: stateComponent
        QtObject {
            property bool isSignedIn: true
            property var devices: []
            readonly property int count: devices.length
            property bool devicesLoading: false
            property bool linking: false
            property string deviceType: "tv"
            property string code: ""
            property bool isRevokeConfirmOpen: false
            property string revokeTitle: ""
            property string revokeText: ""
            property string revokeIcon: ""
            property var calls: []
            function record(call) { calls = calls.concat([call]) }
            function chooseDeviceType(type) { record("type:" + type); deviceType = type }
            function setCode(text) { code = text.toUpperCase().slice(0, 8) }
            function refresh() { record("refresh") }
            function link() { record("link:" + code) }
            function openLogin() { record("login") }
            // As the real state: the texts are in place when the question opens, gone when it closes.
            function askToRevoke(device) {
                record("ask:" + device.deviceId)
                revokeIcon = device.typeIcon
                revokeTitle = "¿Cerrar sesión en " + device.deviceName + "?"
                revokeText = "Se cerrará la sesión"
                isRevokeConfirmOpen = true
            }
            function cancelRevoke() {
                record("cancel")
                isRevokeConfirmOpen = false
                revokeTitle = revokeText = revokeIcon = ""
            }
            function confirmRevoke() {
                record("confirm")
                isRevokeConfirmOpen = false
                revokeTitle = revokeText = revokeIcon = ""
            }
        }
    }

    Component {
        id: hostComponent
        // The page: the tab sits in part of it, the question covers all of it.
        Item {
            property alias tab: tab
            anchors.fill: parent
            DevicesTab {
                id: tab
                x: 40
                y: 20
                width: 800
                dialogHost: parent
            }
        }
    }

    function device(id, name, current) {
        return { deviceId: id, deviceName: name, deviceType: current ? "desktop" : "tv",
                 isCurrent: current, typeLabel: current ? "Computadora" : "Smart TV",
                 typeIcon: current ? "laptop" : "tv",
                 formattedLastActive: current ? "Activo ahora" : "Hace 5 min" }
    }

    function makeTab(properties) {
        const devices = createTemporaryObject(stateComponent, testCase, properties || {})
        const host = createTemporaryObject(hostComponent, testCase)
        host.tab.devices = devices
        waitForRendering(host)
        return { devices: devices, host: host, tab: host.tab }
    }

    function findAll(item, name) {
        let found = item.objectName === name ? [item] : []
        for (let i = 0; i < item.children.length; ++i)
            found = found.concat(findAll(item.children[i], name))
        return found
    }

    function test_guestSeesOnlyTheInvitation() {
        const made = makeTab({ isSignedIn: false })
        const card = findChild(made.tab, "devicesGuestCard")
        verify(card.visible)
        compare(findChild(card, "emptyStateTitle").text, "Inicia sesión para vincular dispositivos")
        compare(findChild(made.tab, "deviceLinkCard"), null)
        compare(findChild(made.tab, "devicesCountBadge"), null)
        compare(made.tab.implicitHeight, card.implicitHeight)

        const login = findChild(card, "devicesLoginButton")
        compare(login.text, "Iniciar Sesión")
        mouseClick(login)
        compare(made.devices.calls, ["login"])

        made.devices.isSignedIn = true
        verify(!card.visible)
        verify(findChild(made.tab, "deviceLinkCard").visible)
    }

    function test_chipChoosesTheType() {
        const made = makeTab()
        const tv = findChild(made.tab, "deviceTypeChip_tv")
        const tablet = findChild(made.tab, "deviceTypeChip_tablet")
        verify(tv.selected)
        verify(!tablet.selected)
        mouseClick(tablet)
        compare(made.devices.calls, ["type:tablet"])
        verify(tablet.selected)
        verify(!tv.selected)
    }

    function test_codeIsTypedInCapitalsAndEnterLinks() {
        const made = makeTab()
        const field = findChild(made.tab, "deviceCodeField")
        compare(findChild(field, "hintText").text, "KVX-XXXX")
        mouseClick(field)
        verify(field.activeFocus)
        for (const key of "kvx-ab12z")
            keyClick(key)
        compare(made.devices.code, "KVX-AB12") // eight at most
        compare(field.text, "KVX-AB12")
        keyClick(Qt.Key_Return)
        compare(made.devices.calls, ["link:KVX-AB12"])

        // A code the state empties (a link that went through) empties the field.
        made.devices.code = ""
        compare(field.text, "")
    }

    function test_codeRowBreak_data() {
        return [
            { tag: "479 stacked", inner: 479, inRow: false },
            { tag: "480 in a row", inner: 480, inRow: true },
        ]
    }

    function test_codeRowBreak(data) {
        const made = makeTab()
        const card = findChild(made.tab, "deviceLinkCard")
        made.tab.width = data.inner + 2 * card.padding
        compare(card.innerWidth, data.inner)
        const field = findChild(made.tab, "deviceCodeField")
        const button = findChild(made.tab, "linkDeviceButton")
        const area = findChild(made.tab, "deviceCodeArea")
        const box = field.parent
        compare(button.height, 50)
        if (data.inRow) {
            compare(button.y, 0)
            compare(button.x, box.width + 12)
            compare(button.x + button.width, area.width)
        } else {
            compare(button.x, 0)
            compare(button.y, box.height + 12)
            compare(button.width, area.width)
            compare(box.width, area.width)
        }
    }

    function test_listAndCount_data() {
        return [
            { tag: "empty", list: [] },
            { tag: "three", list: [device("a", "Mi PC", true), device("b", "Sala", false),
                                   device("c", "Un nombre de televisor tan largo que no cabe en una línea de la tarjeta del dispositivo", false)] },
        ]
    }

    function test_listAndCount(data) {
        const made = makeTab({ devices: data.list })
        const badge = findChild(made.tab, "devicesCountBadge")
        compare(badge.text, String(data.list.length))
        const heading = badge.mapToItem(made.tab, 0, 0)
        verify(heading.x > 0 && heading.x + badge.width < made.tab.width, "the badge sits outside its row")
        const cards = findAll(made.tab, "deviceCard")
        compare(cards.length, data.list.length)
        compare(findChild(made.tab, "devicesEmptyState").visible, data.list.length === 0)
        for (let i = 0; i < cards.length; ++i) {
            const current = data.list[i].isCurrent
            const name = findChild(cards[i], "deviceCardName")
            compare(name.text, data.list[i].deviceName)
            verify(name.x + name.width <= cards[i].width, "the name runs past its card")
            compare(findChild(cards[i], "deviceCurrentTag").visible, current)
            compare(findChild(cards[i], "deviceInUseChip").visible, current)
            compare(findChild(cards[i], "revokeDeviceButton") === null, current)
            compare(findChild(cards[i], "deviceCardDetail").text,
                    data.list[i].typeLabel + " • " + data.list[i].formattedLastActive)
        }
        // The tab is as tall as what it shows: the page scrolls, not the list.
        const content = findChild(made.tab, "devicesContent")
        compare(made.tab.implicitHeight, content.implicitHeight)
    }

    function test_busyStates() {
        const made = makeTab({ devices: [device("a", "Mi PC", true)] })
        const button = findChild(made.tab, "linkDeviceButton")
        verify(button.enabled)
        made.devices.linking = true
        verify(button.busy)
        verify(!button.enabled)
        mouseClick(button)
        compare(made.devices.calls, [])

        made.devices.devicesLoading = true
        verify(findChild(made.tab, "devicesSkeleton").visible)
        verify(!findChild(made.tab, "deviceCards").visible)
        verify(!findChild(made.tab, "devicesEmptyState").visible)
        made.devices.devicesLoading = false
        verify(!findChild(made.tab, "devicesSkeleton").visible)
        verify(findChild(made.tab, "deviceCards").visible)
    }

    function test_keyboardReachesEveryControl() {
        const made = makeTab({ devices: [device("a", "Mi PC", true), device("b", "Sala", false)] })
        const tv = findChild(made.tab, "deviceTypeChip_tv")
        tv.forceActiveFocus()
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        verify(findChild(made.tab, "deviceTypeChip_mobile").activeFocus)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Left)
        verify(findChild(made.tab, "deviceTypeChip_tablet").activeFocus)
        keyClick(Qt.Key_Return)
        compare(made.devices.calls, ["type:mobile", "type:tablet"])

        keyClick(Qt.Key_Tab)
        verify(findChild(made.tab, "deviceTypeChip_mobile").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(findChild(made.tab, "deviceTypeChip_desktop").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(findChild(made.tab, "deviceCodeField").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(findChild(made.tab, "linkDeviceButton").activeFocus)
        keyClick(Qt.Key_Tab)
        const refresh = findChild(made.tab, "refreshDevicesButton")
        verify(refresh.activeFocus)
        keyClick(Qt.Key_Return)
        compare(made.devices.calls[2], "refresh")
        keyClick(Qt.Key_Tab)
        const revoke = findChild(made.tab, "revokeDeviceButton")
        verify(revoke.activeFocus)

        // Space asks; the question covers the host and starts on "Cancelar"; Escape answers it
        // and the focus comes back to the card's button.
        keyClick(Qt.Key_Space)
        compare(made.devices.calls[3], "ask:b")
        const dialog = findChild(made.host, "revokeDeviceDialog")
        compare(dialog.parent, made.host)
        compare(dialog.width, made.host.width)
        compare(dialog.height, made.host.height)
        verify(dialog.open)
        compare(findChild(dialog, "revokeDeviceTitle").text, "¿Cerrar sesión en Sala?")
        compare(findChild(dialog, "revokeDeviceConfirm").text, "Cerrar Sesión")
        tryVerify(() => findChild(dialog, "revokeDeviceCancel").activeFocus)
        keyClick(Qt.Key_Escape)
        compare(made.devices.calls[4], "cancel")
        verify(!dialog.open)
        // The texts stay while it fades out.
        compare(findChild(dialog, "revokeDeviceTitle").text, "¿Cerrar sesión en Sala?")
        tryVerify(() => revoke.activeFocus)
    }

    function test_confirmSignsOut() {
        const made = makeTab({ devices: [device("a", "Mi PC", true), device("b", "Sala", false)] })
        mouseClick(findChild(made.tab, "revokeDeviceButton"))
        const dialog = findChild(made.host, "revokeDeviceDialog")
        tryCompare(dialog, "opacity", 1)
        mouseClick(findChild(dialog, "revokeDeviceConfirm"))
        compare(made.devices.calls, ["ask:b", "confirm"])
        tryVerify(() => !dialog.visible)
    }
}
