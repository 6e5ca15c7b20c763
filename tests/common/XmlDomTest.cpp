/*
 * Tests the XML helpers over pugixml. XmlDocument::LoadXml refuses text that is not well formed or
 * is nested deeper than kMaxXmlDepth, and a refused load leaves no root. SelectNodes follows a
 * slash path whose first step names the node below its start, and ElementsByTagName finds matching
 * descendants at any depth. ElementText joins text and CDATA in document order, skipping comments
 * and processing instructions. These walks run without recursion, so even documents far past the
 * load limit are walked safely.
 */
#include "common/XmlDom.h"

#include <gtest/gtest.h>

using namespace tolvik;

TEST(XmlDom, RejectsTextThatIsNotWellFormed)
{
    XmlDocument doc;
    // A mismatched end tag, empty text and plain text are refused, while a single self-closed
    // element is enough.
    EXPECT_FALSE(doc.LoadXml("<A><B></A>"));
    EXPECT_FALSE(doc.LoadXml(""));
    EXPECT_FALSE(doc.LoadXml("plain text"));
    EXPECT_TRUE(doc.LoadXml("<A/>"));
}

TEST(XmlDom, SelectsPathsFindsNamesAndReadsTexts)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<R><P><L>1</L><L>2</L><X><L>3</L></X></P><P><L>4</L></P><Q> t <i>u</i></Q></R>"));
    // R/P/L takes only direct L children of both P elements, giving 1, 2 and 4. The L inside X is
    // skipped.
    auto direct = SelectNodes(doc.Document(), "R/P/L");
    ASSERT_EQ(direct.size(), 3u);
    EXPECT_EQ(ElementText(direct[2]), "4");
    // By tag name, all four L elements are found, the nested one included.
    EXPECT_EQ(ElementsByTagName(doc.Document(), "L").size(), 4u);
    EXPECT_TRUE(SelectNodes(doc.Document(), "P/L").empty()); // the first step names the root
    // The path starts at its context node, so from the first P, X/L reaches the one nested L.
    EXPECT_EQ(SelectNodes(direct[0].parent(), "X/L").size(), 1u);
    // ChildText keeps the child's own blanks and appends nested text, giving " t u". A missing
    // child or a null node gives empty text.
    EXPECT_EQ(ChildText(doc.Root(), "Q"), " t u");
    EXPECT_EQ(ChildText(doc.Root(), "Missing"), "");
    EXPECT_EQ(ElementText(pugi::xml_node()), "");
}

// Builds depth nested elements around the text 7. With alternate, odd levels are FareNum, so depth
// / 2 of them are FareNum.
std::string Nested(int depth, bool alternate)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += alternate && i % 2 ? "<FareNum>" : "<A>";
    xml += "7";
    for (int i = depth - 1; i >= 0; --i)
        xml += alternate && i % 2 ? "</FareNum>" : "</A>";
    return xml;
}

TEST(XmlDom, RefusesDocumentsNestedDeeperThanAnyResponse)
{
    XmlDocument doc;
    // Exactly kMaxXmlDepth levels load. One level more is refused and clears the root.
    EXPECT_TRUE(doc.LoadXml(Nested(kMaxXmlDepth, false)));
    EXPECT_FALSE(doc.LoadXml(Nested(kMaxXmlDepth + 1, false)));
    EXPECT_FALSE(doc.Root());
    EXPECT_FALSE(doc.LoadXml(Nested(100000, false)));
    // Deep siblings after a shallow start count as well.
    EXPECT_FALSE(doc.LoadXml("<R><S/><S/>" + Nested(kMaxXmlDepth, false) + "</R>"));
    EXPECT_TRUE(doc.LoadXml("<R><S/><S/>" + Nested(kMaxXmlDepth - 1, false) + "<S/></R>"));
}

TEST(XmlDom, WalksDocumentsOfAnyDepthWithoutRecursion)
{
    // Far deeper than any real response: the walks must not exhaust the stack.
    constexpr int depth = 100000;
    // Loaded with pugixml directly, which bypasses the depth limit, so the walks can be run on
    // 100000 levels.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Nested(depth, true).c_str()));
    EXPECT_EQ(ElementsByTagName(doc, "FareNum").size(), static_cast<size_t>(depth / 2));
    EXPECT_EQ(ElementText(doc.document_element()), "7");
}

TEST(XmlDom, TextAndElementsInDocumentOrderAcrossSiblingsAndLevels)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<R>a<X>b<L>c</L><![CDATA[d]]></X><!--no-->e<L>f<L>g</L></L><?pi h?>i</R>"));
    // Text order is a, b, c, d (from CDATA), e, f, g, i. The comment and the processing
    // instruction add nothing.
    EXPECT_EQ(ElementText(doc.Root()), "abcdefgi");
    const auto all = ElementsByTagName(doc.Document(), "L");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(ElementText(all[1]), "fg");
    EXPECT_EQ(ElementText(all[2]), "g");
    // A walk does not count its starting element, so the innermost L finds no L below it.
    EXPECT_EQ(ElementsByTagName(all[2], "L").size(), 0u) << "the walk stays below its starting element";
}
