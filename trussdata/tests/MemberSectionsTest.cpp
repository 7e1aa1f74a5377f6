// The design-file sections of particular member kinds and the project's
// bracing sizes.
#include "DesignFileTestSupport.h"

#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "trussdata/RDesignValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kv_membersectionstest
{

// Tests of the section writers put members and braces into the base fixture's document, call one
// writer, and read the keys back as text from the design file. The members belong to m_members and
// the document only lists them, while a brace is made with new and left to the document's list, so
// TearDown clears the two lists differently.
class MemberSectionsTest : public DesignFileTest
{
protected:
    void TearDown() override
    {
        // Only empties the list: the members are freed with m_members, so the document must not
        // keep pointers to them.
        m_doc.pGetTrussAr()->RemoveAll();
        CKapDoc::vDeleteAll(*m_doc.pGetBraceAr());
        DesignFileTest::TearDown();
    }
    // A member of the type on the line, level, in the document.
    CRTruss& Member(short nFamily, short nVariant, const CGPoint& a, const CGPoint& b)
    {
        // Each member has its own allocation, so a reference returned earlier stays valid when the
        // vector grows; the tests hold several at once.
        m_members.push_back(std::make_unique<CRTruss>());
        CRTruss& t = *m_members.back();
        t.m_Type = CRTrussType(nFamily, nVariant);
        t.m_Pnt[0] = a;
        t.m_Pnt[1] = b;
        t.m_dWidth = 45.0;
        // The ends and width are set directly, so the plan outline is marked as not valid.
        t.m_bPlanOutlineValid = 0;
        m_doc.pGetTrussAr()->Add(&t);
        return t;
    }
    std::vector<std::unique_ptr<CRTruss>> m_members;
};

TEST_F(MemberSectionsTest, TheProjectsBracingSizesOnceEachWithTheExtraSizesOfCode15)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        bool bAltLikeTimber;
        // -1 adds no brace.
        int nBraceType;
        const char* pszCount;
    } aCases[] = {
        {"the three settings sizes", 0, false, -1, "3"},
        {"code 15 adds four", 15, false, -1, "7"},
        {"two equal settings count once", 15, true, -1, "6"},
        {"a brace of its own size adds one", 0, false, 0, "4"},
        {"braces of types 6 and 7 are left out", 0, false, 6, "3"},
    };
    CRBraceSettings* pSettings = m_doc.pGetBraceSettings();
    for (const Case& c : aCases) {
        // Starts each case with no file, so a size written by the case before can't be read as
        // this one's.
        std::filesystem::remove(Host("general.zqi"));
        CKapDoc::vDeleteAll(*m_doc.pGetBraceAr());
        m_doc.eDesignCode = c.nCode;
        pSettings->vSetTimberSize(25.0, 100.0);
        // With both sizes at 25 by 100 the pair counts once, so code 15 gives 6 instead of 7.
        pSettings->vSetTimberSizeAlt(c.bAltLikeTimber ? 25.0 : 47.0, c.bAltLikeTimber ? 100.0 : 72.0);
        if (c.nBraceType >= 0) {
            auto* pBrace = new CRBrace(c.nBraceType, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
            // 19 by 123 equals neither size set above, so a brace that counts raises 3 to 4.
            pBrace->vSetSize(19.0, 123.0);
            m_doc.pGetBraceAr()->Add(pBrace);
        }
        {
            // The inner scope ends the writes object before the keys are read.
            CProfileSectionWrites writes(File("general"));
            vWriteProjectBracingSizes(&m_doc, writes);
        }
        EXPECT_EQ(Key("Bracing", "NoBracing", "general"), c.pszCount) << c.pszName;
        EXPECT_EQ(Key("Bracing", "Bracing_1", "general"), "25.000000,100.000000") << c.pszName;
    }
    // The last case lists three sizes; the fourth key of the case before went with its file.
    EXPECT_EQ(Key("Bracing", "Bracing_4", "general"), "<none>");

    pSettings->vSetAuto(17, true);
    {
        CProfileSectionWrites writes(File("general"));
        vWriteProjectBracingSizes(&m_doc, writes);
    }
    EXPECT_EQ(Key("Bracing", "PlywoodRafter", "general"), "1");
}

TEST_F(MemberSectionsTest, OnlyATrimmerAJoistHangsOnIsAJoistProductTrimmer)
{
    CRTruss& trimmer = Member(5, 15, CGPoint(0, 0), CGPoint(3000, 0));
    trimmer.m_strMark = trimmer.m_strDesignName = "T1";
    trimmer.vWriteJoistTrimmer(&m_doc, 1, File());
    EXPECT_EQ(Key("Tralvek", "LMTrimmer"), "0");
    EXPECT_FALSE(bIsLoadTransferTrimmer(&m_doc, &Member(0, 0, CGPoint(0, 0), CGPoint(1, 0))));

    // Without the old file, a missing key shows that the call without a document wrote nothing.
    std::filesystem::remove(Host("T1.zqi"));
    trimmer.vWriteJoistTrimmer(nullptr, 1, File());
    EXPECT_EQ(Key("Tralvek", "LMTrimmer"), "<none>");
}

TEST_F(MemberSectionsTest, WindBracesTellWhereTheirNeighboursCrossThem)
{
    // A K brace along x at the ground, an L brace rising across it at x = 1000.
    CRTruss& k = Member(4, 2, CGPoint(0, 0), CGPoint(6000, 0));
    // No brace crosses yet, so the key is written but empty.
    k.vWriteWindBraceKeys(&m_doc, 1, File());
    EXPECT_EQ(Key("WindBrace", "PosL"), "");

    CRTruss& l = Member(4, 1, CGPoint(1000, -2000, 0), CGPoint(1000, 2000, 0));
    l.m_dEndHeight[0] = 500.0;
    l.m_dEndHeight[1] = 1500.0;
    // The L brace runs 4000 in plan and rises 1000, a slope length of 4123.1; the K brace crosses
    // at its middle, and half is 2061.6.
    EXPECT_EQ(GetWindBraceRangeText(&k, &l), "2061.6,2500.0");
    k.vWriteWindBraceKeys(&m_doc, 1, File());
    EXPECT_EQ(Key("WindBrace", "PosL"), "2061.6,2500.0");

    l.m_nHorWeb = 3;
    l.vWriteWindBraceKeys(&m_doc, 1, File("T2"));
    EXPECT_EQ(Key("WindBrace", "HorWeb", "T2"), "3");

    // At y = 3000 this brace is clear of the K brace at y = 0 and of the L brace, which stops at y
    // = 2000.
    CRTruss& wind = Member(4, 0, CGPoint(0, 3000), CGPoint(6000, 3000));
    wind.vWriteWindBraceKeys(&m_doc, 1, File("T3"));
    EXPECT_EQ(Key("WindBrace", "PosK", "T3"), "0");
    Member(4, 2, CGPoint(2000, 2500), CGPoint(2000, 3500));
    wind.vWriteWindBraceKeys(&m_doc, 1, File("T3"));
    // Only the leading count is compared, not the positions after it.
    EXPECT_EQ(Key("WindBrace", "PosK", "T3").Left(2), "1,");

    // Reading back leaves the keys alone.
    std::filesystem::remove(Host("T3.zqi"));
    wind.vWriteWindBraceKeys(&m_doc, 0, File("T3"));
    EXPECT_EQ(Key("WindBrace", "PosK", "T3"), "<none>");
}

TEST_F(MemberSectionsTest, ASpandrelListsTheLaddersOverItsOutline)
{
    CRTruss& spandrel = Member(7, 0, CGPoint(0, 0), CGPoint(6000, 0));
    CGPoint rect[4];
    spandrel.vGetOutlineRect(rect);
    // Corners 0 and 3 lie at the two ends of the member, corners 0 and 1 across its thickness.
    EXPECT_NEAR(rect[0].x, 0.0, 1e-6);
    EXPECT_NEAR(rect[3].x, 6000.0, 1e-6);
    EXPECT_NEAR(rect[1].y - rect[0].y, spandrel.dGetPlanThickness(), 1e-6);

    CRTruss& ladder = Member(6, 0, CGPoint(1000, 0), CGPoint(2500, 0));
    ladder.m_dSpacing = 600.0;
    // The same ladder 5000 away from the spandrel must not be listed, so the count stays 1.
    Member(6, 0, CGPoint(1000, 5000), CGPoint(2500, 5000)).m_dSpacing = 600.0;
    spandrel.vWriteSpandrelLadders(&m_doc, 1, File());
    EXPECT_EQ(Key("Spandrel", "Ladder_No"), "1");
    EXPECT_EQ(Key("Spandrel", "Ladder_1").Left(16), "1000.00,2500.00,");

    CGPointArray aLadder;
    ladder.vGetLadderLines(&m_doc, aLadder);
    ASSERT_EQ(aLadder.GetSize(), 4);
    // The second point lies one spacing, 600, off the ladder's base line at y = 0.
    EXPECT_NEAR(aLadder[1].y, 600.0, 1e-6);
}

} // namespace kv_membersectionstest
