import QtQuick

// The app's only text item. Left to guess, Text takes a string with tags for rich text and
// fetches every <img> it names, past the image loader's limits; titles, synopses and names come
// from the service or the user, so every string is drawn exactly as written.
Text {
    textFormat: Text.PlainText
}
