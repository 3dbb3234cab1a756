#include "platform/Xml.h"

#include "base/Log.h"
#include "base/Utf8Text.h"

#include <pugixml.hpp>

namespace Beatclash::Platform {
namespace {

// A null handle gives pugixml's empty node, whose name, text and children all read as empty, so
// callers need no null check.
pugi::xml_node Node(void* handle) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle)); }

std::string Trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

// Every piece of text inside the element, in document order (the element's inner text).
void AppendInnerText(pugi::xml_node node, std::string& out) {
    // Comments and processing instructions add nothing. Pieces are joined as they stand and only
    // InnerText trims the whole, so <a> Hi <b>there</b></a> gives "Hi there".
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendInnerText(child, out);
    }
}

// A document's text is made valid UTF-8 as it is read out: a server may send any bytes.
std::string InnerText(pugi::xml_node node) {
    std::string text;
    AppendInnerText(node, text);
    return ValidUtf8(Trimmed(text));
}

std::vector<XmlNode> SelectFrom(pugi::xml_node context, std::string_view xpath, XmlNode (*wrap)(pugi::xml_node)) {
    std::vector<XmlNode> nodes;
    // The library reports a bad expression by throwing (or, built without exceptions, by an
    // empty query); both end as a logged empty selection.
    pugi::xpath_node_set selection;
    try {
        pugi::xpath_query query(std::string(xpath).c_str());
        if (!query) {
            LogWarning("Bad XPath '" + std::string(xpath) + "': " + query.result().description());
            return nodes;
        }
        // An expression that yields a number or string, such as count(//item), parses well but
        // throws here, and also ends as a logged empty selection.
        selection = query.evaluate_node_set(context);
    } catch (const pugi::xpath_exception& error) {
        LogWarning("Bad XPath '" + std::string(xpath) + "': " + error.what());
        return nodes;
    }
    for (const auto& selected : selection) {
        // Attributes and text selected by the expression stand for their element.
        auto node = selected.node() ? selected.node() : selected.parent();
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) node = node.parent();
        if (node) nodes.push_back(wrap(node));
    }
    return nodes;
}

}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document document;
};

std::string XmlNode::Name() const { return ValidUtf8(Node(handle_).name()); }

std::string XmlNode::Text() const { return InnerText(Node(handle_)); }

std::optional<std::string> XmlNode::ChildText(std::string_view name) const {
    auto child = Node(handle_).child(std::string(name).c_str());
    // A missing child gives nullopt while an empty one gives an empty string, so callers can tell
    // them apart. With several children of that name the first is read.
    if (!child) return std::nullopt;
    return InnerText(child);
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    auto attribute = Node(handle_).attribute(std::string(name).c_str());
    if (!attribute) return std::nullopt;
    return ValidUtf8(attribute.value());
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    for (auto child : Node(handle_).children()) {
        if (child.type() == pugi::node_element) children.push_back(XmlNode(child.internal_object()));
    }
    return children;
}

std::vector<XmlNode> XmlNode::Select(std::string_view xpath) const {
    if (IsEmpty()) return {};
    return SelectFrom(Node(handle_), xpath, [](pugi::xml_node n) { return XmlNode(n.internal_object()); });
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// Moving hands over the heap-held tree without relocating it, so existing nodes stay valid. The
// moved-from document has no tree left and must not be queried.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text) {
    XmlDocument document;
    // The parser skips DOCTYPE declarations and never expands custom entities, so a hostile
    // document cannot make it grow without bound.
    auto result = document.impl_->document.load_buffer(text.data(), text.size());
    if (!result) {
        LogWarning(std::string("Bad XML at offset ") + std::to_string(result.offset) + ": " + result.description());
        return std::nullopt;
    }
    // Ensures that Root on a parsed document gives a real element.
    if (!document.impl_->document.document_element()) {
        LogWarning("Bad XML: no document element");
        return std::nullopt;
    }
    return document;
}

XmlNode XmlDocument::Root() const { return XmlNode(impl_->document.document_element().internal_object()); }

std::vector<XmlNode> XmlDocument::Select(std::string_view xpath) const {
    // Relative paths start above the root element here, so they must name it first; in
    // XmlNode::Select they start at that node's children.
    return SelectFrom(impl_->document, xpath, [](pugi::xml_node n) { return XmlNode(n.internal_object()); });
}

}  // namespace Beatclash::Platform
