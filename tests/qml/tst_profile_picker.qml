import QtQuick
import QtTest
import Kavex

// The profile picker's sheets: what each shows, where the focus starts, the Tab order through
// the form, "Cancelar" and "Guardar" side by side and equal, and the sheet kept inside the
// window at 720 and wider. Also the picker itself on an account the test engine cannot reach
// (no service here): the add card alone, opening the creation sheet, Escape closing it.
TestCase {
    id: testCase
    name: "ProfilePicker"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    // Stands in for the picker's ProfileSheetState: the sheet view only reads it.
    Component {
        id: formComponent
        QtObject {
            property bool isOpen: false
            property bool isEdit: false
            property string name: ""
            property string avatarId: "amun_cyan"
            property bool isKids: false
            property bool kidsSwitchEnabled: true
            property bool canDelete: false
            property string title: isEdit ? "Editar Perfil" : "Nuevo Perfil"
            property string subtitle: isEdit ? "" : "Personaliza el nombre, avatar y preferencias de visualización"
            property string nameHint: isEdit ? "" : "Ej. Juan, Familia, Niños"
            property string avatarLabel: isEdit ? "Avatar" : "Elige un Avatar"
            property string kidsNote: "Muestra únicamente contenido infantil, animación y anime."
            property var chosen: []
            function chooseAvatar(id) { chosen = chosen.concat([id]); avatarId = id }
            function setKids(on) { isKids = on }
        }
    }

    Component {
        id: sheetComponent
        ProfileSheet {}
    }

    Component {
        id: pickerComponent
        ProfilePickerScreen {}
    }

    function makeSheet(width, edit) {
        const form = createTemporaryObject(formComponent, testCase, { isEdit: edit, canDelete: edit,
                                                                      name: edit ? "Lucía" : "" })
        const sheet = createTemporaryObject(sheetComponent, testCase,
                                            { width: width, height: 700, sheet: form })
        form.isOpen = true
        tryCompare(sheet, "shown", 1)
        return { form: form, sheet: sheet }
    }

    function test_sheetLayout_data() {
        return [
            { tag: "creation, wide", width: 1000, edit: false },
            { tag: "creation, 720", width: 720, edit: false },
            { tag: "edit, wide", width: 1000, edit: true },
            { tag: "edit, 720", width: 720, edit: true },
        ]
    }

    function test_sheetLayout(data) {
        const made = makeSheet(data.width, data.edit)
        const sheet = made.sheet
        const panel = findChild(sheet, "profileSheetPanel")
        verify(panel.width <= 620)
        fuzzyCompare(panel.x + panel.width / 2, data.width / 2, 1)
        fuzzyCompare(panel.y + panel.height, 700, 0.01) // resting on the bottom edge

        compare(findChild(sheet, "profileSheetTitle").text, data.edit ? "Editar Perfil" : "Nuevo Perfil")
        compare(findChild(sheet, "profileSheetSubtitle").visible, !data.edit)
        compare(findChild(sheet, "profileSheetAvatarLabel").text, data.edit ? "Avatar" : "Elige un Avatar")
        compare(findChild(sheet, "profileSheetDeleteButton").visible, data.edit)
        compare(findChild(sheet, "profileKidsNote").text,
                "Muestra únicamente contenido infantil, animación y anime.")

        // The name field is focused at once only in the creation sheet; its hint shows there.
        const field = findChild(sheet, "profileNameField")
        tryCompare(field, "activeFocus", !data.edit)
        compare(findChild(field, "hintText").visible, !data.edit)
        compare(field.text, data.edit ? "Lucía" : "")

        // The seven presets in their order, the chosen one marked.
        for (let i = 0; i < 7; ++i)
            compare(findChild(sheet, "avatarChoice" + i).preset.id, AvatarPresets.presets[i].id)
        verify(findChild(sheet, "avatarChoice1").selected)
        verify(!findChild(sheet, "avatarChoice0").selected)

        // "Cancelar" and "Guardar" side by side, equal, inside the sheet.
        const cancel = findChild(sheet, "profileSheetCancel")
        const save = findChild(sheet, "profileSheetSave")
        compare(cancel.width, save.width)
        compare(cancel.mapToItem(sheet, 0, 0).y, save.mapToItem(sheet, 0, 0).y)
        verify(cancel.mapToItem(sheet, 0, 0).x + cancel.width <= save.mapToItem(sheet, 0, 0).x)
        const saveRight = save.mapToItem(panel, save.width, 0).x
        verify(saveRight <= panel.width, "Guardar runs past the sheet")
        verify(save.mapToItem(sheet, 0, save.height).y <= 700, "Guardar below the window")
    }

    function test_tabReachesEveryControl_data() {
        return [ { tag: "creation", edit: false }, { tag: "edit", edit: true } ]
    }

    function test_tabReachesEveryControl(data) {
        const made = makeSheet(1000, data.edit)
        const sheet = made.sheet
        if (data.edit) {
            keyClick(Qt.Key_Tab)
            tryVerify(() => findChild(sheet, "profileSheetDeleteButton").activeFocus)
            keyClick(Qt.Key_Tab)
        }
        tryVerify(() => findChild(sheet, "profileNameField").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "avatarChoice0").activeFocus)
        keyClick(Qt.Key_Space)
        compare(made.form.chosen, ["horus_gold"])
        for (let i = 1; i < 7; ++i) {
            keyClick(Qt.Key_Tab)
            verify(findChild(sheet, "avatarChoice" + i).activeFocus)
        }
        // The last preset scrolled into view.
        const row = findChild(sheet, "profileAvatarRow")
        const last = findChild(sheet, "avatarChoice6")
        verify(last.mapToItem(row, last.width, 0).x <= row.width + 1)
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "profileKidsSwitch").activeFocus)
        keyClick(Qt.Key_Space)
        verify(made.form.isKids)
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "profileSheetCancel").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "profileSheetSave").activeFocus)
    }

    function test_lockedKidsSwitchIsSkipped() {
        const made = makeSheet(1000, false)
        made.form.kidsSwitchEnabled = false
        made.form.kidsNote = "Ya existe un perfil de niños en esta cuenta (máx. 1)."
        const sheet = made.sheet
        compare(findChild(sheet, "profileKidsNote").text, "Ya existe un perfil de niños en esta cuenta (máx. 1).")
        mouseClick(findChild(sheet, "profileKidsSwitch"))
        verify(!made.form.isKids)
        findChild(sheet, "avatarChoice6").forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "profileSheetCancel").activeFocus)
    }

    function test_pickerOpensTheCreationSheet() {
        const page = createTemporaryObject(pickerComponent, testCase, { width: 720, height: 700 })
        tryCompare(page.pickerState, "isLoading", false)
        waitForRendering(page) // the cards are laid out on the next frame
        // Nobody is signed in here: no profiles, so the add card alone.
        const add = findChild(page, "addProfileCard")
        tryVerify(() => add.visible)
        compare(findChild(page, "profilePickerTitle").text, "¿Quién está viendo?")

        // The pointer arrives before it presses, as it does in a window.
        mouseMove(add)
        mouseClick(add)
        verify(page.pickerState.sheet.isOpen)
        tryVerify(() => findChild(page, "profileNameField").activeFocus)
        compare(page.pickerState.sheet.avatarId, "amun_cyan")
        keyClick(Qt.Key_Escape)
        verify(!page.pickerState.sheet.isOpen)
        tryVerify(() => findChild(page, "profileCards").activeFocus)
        tryVerify(() => !findChild(page, "profileSheet").visible)

        // The bottom button switches manage mode and its own look.
        const manage = findChild(page, "profileManageButton")
        compare(manage.text, "Administrar Perfiles")
        mouseClick(manage)
        compare(manage.text, "Listo")
        compare(findChild(page, "profilePickerTitle").text, "Administrar Perfiles")

        // The arrows stay on the cards; Enter on the add card opens the sheet too.
        const cards = findChild(page, "profileCards")
        cards.forceActiveFocus()
        keyClick(Qt.Key_Left)
        compare(cards.currentIndex, 0)
        verify(findChild(page, "addProfileCard").highlighted)
        keyClick(Qt.Key_Return)
        verify(page.pickerState.sheet.isOpen)
    }
}
