// A read-only XML document: parse text, select elements by XPath, read child elements' text.
// Game code sees only these small types; the parser stays inside the platform layer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

class XmlDocument;

// One element of a document. Valid while its document lives; a default node is empty.
class XmlNode {
 public:
    XmlNode() = default;

    bool IsEmpty() const { return handle_ == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }

    std::string Name() const;
    // All text inside this element and its descendants, in document order, trimmed of
    // surrounding white space; empty when there is none.
    std::string Text() const;
    // The text of the first child element with this name; nothing when there is no such child.
    std::optional<std::string> ChildText(std::string_view name) const;
    std::optional<std::string> Attribute(std::string_view name) const;
    std::vector<XmlNode> Children() const;
    // Elements selected by an XPath expression relative to this node (an invalid
    // expression is logged and selects nothing).
    std::vector<XmlNode> Select(std::string_view xpath) const;

 private:
    friend class XmlDocument;
    explicit XmlNode(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;  // a pugixml node, kept opaque here
};

class XmlDocument {
 public:
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // The parsed document, or nothing (logged with the parser's reason) for text that is not
    // well-formed XML.
    static std::optional<XmlDocument> Parse(std::string_view text);

    XmlNode Root() const;  // the document element
    std::vector<XmlNode> Select(std::string_view xpath) const;

 private:
    XmlDocument();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Beatclash::Platform
