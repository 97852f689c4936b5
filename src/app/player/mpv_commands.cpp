/*
 * Builds the command that opens a stream and converts it to the C structures libmpv reads.
 * loadFileCommand returns a map whose options entry is itself a map, so MpvNodeTree walks it
 * recursively. Texts, value arrays, key arrays and list heads go into the tree's deques, and the
 * nodes hold only pointers into them.
 */
#include "player/mpv_commands.h"

#include "core/logging/log_categories.h"

#include <QStringList>

namespace kavex {

namespace {

/// The "http-header-fields" value: the headers, each as "Name: value". The engine splits the
/// value at commas, so headers whose text has one (or a line break) are left out.
QString headerFields(const HttpHeaderList &headers) {
    QStringList fields;
    for (const auto &[name, value] : headers) {
        const QString field = QString::fromUtf8(name + ": " + value);
        if (field.contains(u',') || field.contains(u'\n') || field.contains(u'\r')) {
            // The log gets the name but not the value, which can carry credentials.
            qCWarning(lcPlayer) << "Header left out of the stream request:" << name;
            continue;
        }
        fields << field;
    }
    // Two headers give "A: 1,B: 2"; an empty list gives an empty value.
    return fields.join(u',');
}

} // namespace

QVariantMap loadFileCommand(const QString &url, const HttpHeaderList &headers) {
    return {
        {QStringLiteral("name"), QStringLiteral("loadfile")},
        {QStringLiteral("url"), url},
        {QStringLiteral("flags"), QStringLiteral("replace")},
        {QStringLiteral("options"),
         QVariantMap{{QStringLiteral("http-header-fields"), headerFields(headers)}}},
    };
}

MpvNodeTree::MpvNodeTree(const QVariant &value) {
    fill(m_root, value);
}

void MpvNodeTree::fill(mpv_node &node, const QVariant &value) {
    if (value.typeId() != QMetaType::QVariantMap) {
        // A number 5 becomes "5", and an invalid variant becomes the empty string.
        const QByteArray &text = m_texts.emplace_back(value.toString().toUtf8());
        node.format = MPV_FORMAT_STRING;
        // libmpv only reads the text.
        node.u.string = const_cast<char *>(text.constData());
        return;
    }
    const QVariantMap map = value.toMap();
    // Sized in full before the recursion: fill writes through references to the elements, and
    // growing the vector would move them.
    std::vector<mpv_node> &values = m_values.emplace_back(map.size(), mpv_node{});
    std::vector<char *> &keys = m_keys.emplace_back();
    keys.reserve(map.size());
    int index = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it, ++index) {
        const QByteArray &key = m_texts.emplace_back(it.key().toUtf8());
        keys.push_back(const_cast<char *>(key.constData()));
        fill(values[index], it.value());
    }
    mpv_node_list &list = m_lists.emplace_back();
    list.num = int(values.size());
    list.values = values.data();
    list.keys = keys.data();
    node.format = MPV_FORMAT_NODE_MAP;
    node.u.list = &list;
}

} // namespace kavex
