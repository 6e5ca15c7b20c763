#include "common/XmlDom.h"

#include <sstream>

namespace tolvik {

bool XmlDocument::LoadXml(const std::string& text)
{
    pugi::xml_parse_result result = m_doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result || !m_doc.document_element()) {
        m_doc.reset();
        return false;
    }
    return true;
}

static void collect(pugi::xml_node node, const char* name, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::string_view(child.name()) == name)
            out.push_back(child);
        collect(child, name, out);
    }
}

std::vector<pugi::xml_node> ElementsByTagName(pugi::xml_node node, const char* name)
{
    std::vector<pugi::xml_node> out;
    if (node)
        collect(node, name, out);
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

static void appendText(pugi::xml_node node, std::string& out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            appendText(child, out);
    }
}

std::string ElementText(pugi::xml_node node)
{
    std::string out;
    if (node)
        appendText(node, out);
    return out;
}

std::string ChildText(pugi::xml_node node, const char* name)
{
    return ElementText(FirstChildElement(node, name));
}

} // namespace tolvik
