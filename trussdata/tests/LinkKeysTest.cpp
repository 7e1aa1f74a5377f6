// Section "Link" of a member's design file and the mark's design names in
// the project's common file.
#include "DesignFileTestSupport.h"

#include "project/RCommon.h"
#include "trussdata/RDesignValues.h"
#include "trussedit/RDesignLinks.h"

#include <gtest/gtest.h>

namespace kv_linkkeystest
{

// Writes the Link section for one member through vWriteLinkKeys and reads its keys back, then
// checks the group quantity of linked designs. The fixture lists m_truss with two plies and the id
// 77 and leaves the design index at -1, so a test has to choose a design or set groups before
// linking shows. TearDown empties links and list, so that the document keeps no addresses of the
// tests' trusses.
class LinkKeysTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_truss.m_nPlies = 2;
        m_truss.m_nUniqueId = 77;
        m_doc.pGetCommon()->vSetInt(100, 1);
        m_doc.pGetCommon()->vSetInt(155, 1);
        m_doc.pGetDesignLinks()->m_nDesignIndex = -1;
    }
    void TearDown() override
    {
        m_doc.pGetDesignLinks()->vRemoveAll();
        m_doc.pGetDesignLinks()->m_nDesignIndex = -1;
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
};

TEST_F(LinkKeysTest, WithoutSharedDesignsOnlyTheSwitchIsWritten)
{
    struct Case
    {
        const char* pszName;
        short nLinking;
        int nDesignIndex;
        const char *pszActive, *pszBase;
    } aCases[] = {
        {"linking off", 0, 0, "0", "<none>"},
        {"one member and no design chosen", 1, -1, "0", "<none>"},
        {"one member with design index 0", 1, 0, "1", "T1"},
    };
    for (const Case& c : aCases) {
        // Without this a Base key from an earlier case could stay in the file and hide that the
        // current one writes none.
        std::filesystem::remove(Host("T1.zqi"));
        m_doc.pGetCommon()->vSetInt(100, c.nLinking);
        m_doc.pGetDesignLinks()->m_nDesignIndex = c.nDesignIndex;
        m_truss.vWriteLinkKeys(&m_doc, 1, File(), 0);
        EXPECT_EQ(Key("Link", "Active"), c.pszActive) << c.pszName;
        EXPECT_EQ(Key("Link", "Base"), c.pszBase) << c.pszName;
    }
}

TEST_F(LinkKeysTest, ASharedDesignTellsItsNamesSupportsAndPieces)
{
    CRTruss second;
    second.m_strMark = "T1";
    second.m_strDesignName = "T1b";
    second.m_nPlies = 1;
    m_truss.m_strDesignName = "T1a";
    m_doc.pGetTrussAr()->Add(&second);
    CRDesignLinks* pLinks = m_doc.pGetDesignLinks();
    pLinks->vSetGroup(&m_truss, 0, 2);
    pLinks->vSetGroup(&second, 1, 2);
    // Type_No is then expected as 6, twice the group quantity of 3 checked below.
    m_doc.pGetCommon()->vSetInt(155, 2);

    m_truss.vWriteLinkKeys(&m_doc, 1, File(), 0);
    EXPECT_EQ(Key("Link", "Active"), "1");
    EXPECT_EQ(Key("Link", "Base"), "T1");
    EXPECT_EQ(Key("Link", "T1", "general"), "T1a,T1b");
    EXPECT_EQ(Key("Link", "IntSup"), "0");
    EXPECT_EQ(Key("Link", "ExtSup"), "0");
    EXPECT_EQ(Key("Link", "Type_No"), "6");
    EXPECT_EQ(Key("Link", "ID"), "77");

    // A chosen design beyond the first counts no pieces; the group key
    // follows the option.
    pLinks->m_nDesignIndex = 1;
    m_truss.vWriteLinkKeys(&m_doc, 1, File(), 32);
    EXPECT_EQ(Key("Link", "Type_No_Group"), "0");

    // The plies 2 + 1 give 3, whatever design index is chosen; without links the answer is -1, not
    // 0.
    EXPECT_EQ(nGetLinkGroupQuantity(&m_doc, &m_truss, 0), 3);
    pLinks->vRemoveAll();
    EXPECT_EQ(nGetLinkGroupQuantity(&m_doc, &m_truss, 0), -1);
}

} // namespace kv_linkkeystest
