/*
 * Reads and writes the desktop clipboard as plain text through Qt, which needs a live
 * QGuiApplication.
 */
#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kavex::host {

QString SystemClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

void SystemClipboard::setText(const QString &text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace kavex::host
