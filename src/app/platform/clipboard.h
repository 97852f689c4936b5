/*
 * Lets callers read and set clipboard text through an interface, with an implementation that keeps
 * the text in a member.
 */
#pragma once

#include <QString>

namespace kavex {

/// The system clipboard (plain text only).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

// Never touches the system clipboard; the text is null until the first `setText`.
class MemoryClipboard final : public Clipboard {
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

} // namespace kavex
