/*
 * Checks a caller's application header against the installation's vendor and source ids; an empty
 * header passes unchecked.
 */
#include "sim/ApplicationHeader.h"

#include "common/XmlDom.h"

namespace tolvik::sim {

bool ApplicationHeaderAccepted(const std::string& header, const std::string& vendorId, const std::string& sourceId)
{
    if (header.empty())
        return true;
    XmlDocument doc;
    if (!doc.LoadXml(header) || std::string(doc.Root().name()) != "Application")
        return false;
    const pugi::xml_node root = doc.Root();
    // Both elements must be present, so a header lacking one is refused even when the expected id
    // is empty.
    return FirstChildElement(root, "VendorId") && FirstChildElement(root, "SourceId")
           && ChildText(root, "VendorId") == vendorId && ChildText(root, "SourceId") == sourceId;
}

} // namespace tolvik::sim
