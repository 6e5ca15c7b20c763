#include "common/XmlDom.h"

#include <gtest/gtest.h>

using namespace tolvik;

TEST(XmlDom, RejectsTextThatIsNotWellFormed)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadXml("<A><B></A>"));
    EXPECT_FALSE(doc.LoadXml(""));
    EXPECT_FALSE(doc.LoadXml("plain text"));
    EXPECT_TRUE(doc.LoadXml("<A/>"));
}

TEST(XmlDom, SelectsPathsFindsNamesAndReadsTexts)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<R><P><L>1</L><L>2</L><X><L>3</L></X></P><P><L>4</L></P><Q> t <i>u</i></Q></R>"));
    auto direct = SelectNodes(doc.Document(), "R/P/L");
    ASSERT_EQ(direct.size(), 3u);
    EXPECT_EQ(ElementText(direct[2]), "4");
    EXPECT_EQ(ElementsByTagName(doc.Document(), "L").size(), 4u);
    EXPECT_TRUE(SelectNodes(doc.Document(), "P/L").empty()); // the first step names the root
    EXPECT_EQ(SelectNodes(direct[0].parent(), "X/L").size(), 1u);
    EXPECT_EQ(ChildText(doc.Root(), "Q"), " t u");
    EXPECT_EQ(ChildText(doc.Root(), "Missing"), "");
    EXPECT_EQ(ElementText(pugi::xml_node()), "");
}
