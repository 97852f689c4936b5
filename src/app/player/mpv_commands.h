#pragma once

#include "player/player_engine.h"

#include <QVariantMap>
#include <deque>
#include <mpv/client.h>
#include <vector>

namespace kavex {

/// libmpv's "loadfile" command for one opening, with its arguments by name: the URL replaces
/// whatever plays, and the HTTP headers go in the per-file options map. Passed by name because
/// the options' position moved in libmpv 0.38 (an index argument came before them); the names
/// are the same in every version.
QVariantMap loadFileCommand(const QString &url, const HttpHeaderList &headers);

/// A QVariant as an mpv_node that owns its memory, for mpv_command_node and its async form:
/// maps stay maps, anything else becomes its text. libmpv copies what it needs during the call,
/// so the tree may go once the call returns. Neither copied nor moved: its nodes point into it.
class MpvNodeTree {
public:
    explicit MpvNodeTree(const QVariant &value);
    MpvNodeTree(const MpvNodeTree &) = delete;
    MpvNodeTree &operator=(const MpvNodeTree &) = delete;

    mpv_node *node() { return &m_root; }
    const mpv_node &root() const { return m_root; }

private:
    void fill(mpv_node &node, const QVariant &value);

    mpv_node m_root{};
    // Deques: growing them never moves what earlier nodes point at.
    std::deque<QByteArray> m_texts;
    std::deque<std::vector<mpv_node>> m_values;
    std::deque<std::vector<char *>> m_keys;
    std::deque<mpv_node_list> m_lists;
};

} // namespace kavex
