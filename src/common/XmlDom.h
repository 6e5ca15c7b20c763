#pragma once
// The small XML DOM layer the tool works with, over pugixml: load a document
// from text and report rejection, find elements of a name anywhere, select
// elements on a slash-separated path of child names, take the first child
// element of a name, and read an element's text.
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace tolvik {

// Real responses nest a few levels deep; a document nested deeper than this is
// garbled or hostile and is refused like text that is not XML.
inline constexpr int kMaxXmlDepth = 64;

class XmlDocument {
public:
    // False when the text is not well-formed XML or nests elements deeper than
    // kMaxXmlDepth (the document is then empty).
    bool LoadXml(const std::string& text);
    pugi::xml_node Document() const { return m_doc; }
    pugi::xml_node Root() const { return m_doc.document_element(); }

private:
    pugi::xml_document m_doc;
};

// Whether elements nest more than `limit` levels deep below `node`. Counted
// without recursion, and only as far as the answer needs.
bool NestsDeeperThan(pugi::xml_node node, int limit);

// All elements named `name` below `node`, at any depth, in document order.
std::vector<pugi::xml_node> ElementsByTagName(pugi::xml_node node, const char* name);

// The elements on a path of child names, e.g. "A/B/C". From the document node
// the first name matches the root element; from an element it matches its children.
std::vector<pugi::xml_node> SelectNodes(pugi::xml_node node, const std::string& path);

// The first child element named `name`; a null node when there is none.
pugi::xml_node FirstChildElement(pugi::xml_node node, const char* name);

// The text content of an element (all its descendant text); "" for a null node.
std::string ElementText(pugi::xml_node node);

// ElementText of FirstChildElement: a missing child reads as the empty text.
std::string ChildText(pugi::xml_node node, const char* name);

} // namespace tolvik
