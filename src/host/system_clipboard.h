/*
 * Lets code written against Clipboard reach the desktop's clipboard, text only.
 */
#pragma once

#include "platform/clipboard.h"

namespace kavex::host {

class SystemClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString &text) override;
};

} // namespace kavex::host
