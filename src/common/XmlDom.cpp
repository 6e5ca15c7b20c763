/*
 * Wraps pugixml with the few lookups the tool needs and guards loading against deep nesting. Tree
 * walks are iterative: NextInDocumentOrder drives ElementsByTagName and ElementText, and
 * ElementDepth backs NestsDeeperThan, which LoadXml runs on every parsed document before accepting
 * it. SelectNodes steps one level per path name, and ChildText joins FirstChildElement to
 * ElementText.
 */
#include "common/XmlDom.h"

#include <algorithm>
#include <sstream>

namespace tolvik {

namespace {

// The node after `node` in document order within `top`, stepping into the
// children of elements only; a null node at the end. Walks without recursion,
// so a garbled or hostile document of any depth cannot exhaust the stack.
pugi::xml_node NextInDocumentOrder(pugi::xml_node node, pugi::xml_node top)
{
    // Only elements are stepped into. When a node has no next sibling, the walk climbs until an
    // ancestor has one, and reaching top ends the walk.
    if (node.type() == pugi::node_element && node.first_child())
        return node.first_child();
    while (node != top && !node.next_sibling())
        node = node.parent();
    return node == top ? pugi::xml_node() : node.next_sibling();
}

// How deeply elements nest below `top`, counted without recursion; stops
// counting once past `limit`.
int ElementDepth(pugi::xml_node top, int limit)
{
    // depth is the level of the current node's parent below top, and deepest records depth+1 for
    // each element seen, so a document's root element counts as 1.
    int depth = 0, deepest = 0;
    pugi::xml_node node = top.first_child();
    // The loop stops as soon as deepest passes limit, so a very deep document is not walked to its
    // end.
    while (node && deepest <= limit) {
        if (node.type() == pugi::node_element) {
            deepest = std::max(deepest, depth + 1);
            if (node.first_child()) {
                node = node.first_child();
                ++depth;
                continue;
            }
        }
        // Climbing back lowers depth once per level, keeping it in step with the node.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node == top ? pugi::xml_node() : node.next_sibling();
    }
    return deepest;
}

} // namespace

bool NestsDeeperThan(pugi::xml_node node, int limit)
{
    return ElementDepth(node, limit) > limit;
}

bool XmlDocument::LoadXml(const std::string& text)
{
    // The text is always read as UTF-8.
    pugi::xml_parse_result result = m_doc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                      pugi::encoding_utf8);
    // A document with no element, such as one holding only a comment, is refused too. The reset
    // leaves Document and Root empty rather than half-loaded.
    if (!result || !m_doc.document_element() || NestsDeeperThan(m_doc, kMaxXmlDepth)) {
        m_doc.reset();
        return false;
    }
    return true;
}

std::vector<pugi::xml_node> ElementsByTagName(pugi::xml_node node, const char* name)
{
    std::vector<pugi::xml_node> out;
    if (!node)
        return out;
    // Starting at the first child leaves node itself out of the result, even when its name
    // matches.
    for (pugi::xml_node at = node.first_child(); at; at = NextInDocumentOrder(at, node))
        if (at.type() == pugi::node_element && std::string_view(at.name()) == name)
            out.push_back(at);
    return out;
}

std::vector<pugi::xml_node> SelectNodes(pugi::xml_node node, const std::string& path)
{
    std::vector<pugi::xml_node> current;
    if (!node)
        return current;
    current.push_back(node);
    std::stringstream steps(path);
    std::string step;
    // Empty steps from doubled or leading slashes are skipped, so '/A//B' selects the same as
    // 'A/B'.
    while (std::getline(steps, step, '/')) {
        if (step.empty())
            continue;
        std::vector<pugi::xml_node> next;
        for (pugi::xml_node parent : current)
            for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
                if (child.type() == pugi::node_element && step == child.name())
                    next.push_back(child);
        current.swap(next);
    }
    // A path with no names, such as '' or '/', never moves off the start node and yields an empty
    // result rather than that node.
    if (current.size() == 1 && current.front() == node)
        return {};
    return current;
}

pugi::xml_node FirstChildElement(pugi::xml_node node, const char* name)
{
    if (!node)
        return {};
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && std::string_view(child.name()) == name)
            return child;
    return {};
}

std::string ElementText(pugi::xml_node node)
{
    std::string out;
    if (!node)
        return out;
    // Text in nested elements is joined in document order, and comments and processing
    // instructions are skipped.
    for (pugi::xml_node at = node.first_child(); at; at = NextInDocumentOrder(at, node))
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata)
            out += at.value();
    return out;
}

std::string ChildText(pugi::xml_node node, const char* name)
{
    return ElementText(FirstChildElement(node, name));
}

} // namespace tolvik
