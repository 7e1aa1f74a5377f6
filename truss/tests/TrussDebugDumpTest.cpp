// The developer's description of a truss: what a channel describes, and
// that only the outline channels rebuild the cached outline.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussDebugDump.h"

#include <vector>

namespace
{
// A truss with known values for the dump to print: 6000 long, 45 wide, one ply, type 0/3, design
// state 2. The expected texts repeat these numbers, so changing one here means changing the texts
// too.
struct DebugDumpTruss : CRTruss
{
    DebugDumpTruss()
    {
        m_Pnt[0] = CGPoint(0, 0);
        m_Pnt[1] = CGPoint(6000, 0);
        m_dWidth = 45;
        m_nPlies = 1;
        m_strMark = "T1";
        m_strDesignName = "T1";
        m_nDesignState = 2;
        m_Type.m_nFamily = 0;
        m_Type.m_nVariant = 3;
    }
    // A stale cache: one point nowhere near the truss.
    void vSpoilOutlineCache()
    {
        m_aPlanOutline.RemoveAll();
        m_aPlanOutline.Add(CGPoint(-99, -99));
        m_PlanOutline[0] = CGPoint(-99, -99);
        m_nPlanOutlineCount = 1;
        // Marking the false cache as valid is the point: code that merely reads the outline would
        // accept the single point at (-99, -99), and only a forced rebuild replaces it with the
        // four real corners.
        m_bPlanOutlineValid = 1;
    }
};
} // namespace

TEST(TrussDebugDump, OnlyTheOutlineChannelsRebuildTheCachedOutline)
{
    struct Case
    {
        const char* pszName;
        int nChannel;
        bool bRebuilds;
    };
    const Case aCases[] = {
        {"the full description", -1, true},
        {"the outline channel", 34, true},
        {"the short description", 4, false},
        {"the design state", 36, false},
        {"a channel the truss does not know", 5, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        DebugDumpTruss truss;
        truss.vSpoilOutlineCache();
        truss.vDebugPrint(c.nChannel);
        // The flag is 1 in both outcomes, left alone or set again by the rebuild, so the point
        // count and the first point have to tell them apart.
        EXPECT_EQ(truss.m_bPlanOutlineValid, 1);
        EXPECT_EQ(truss.m_nPlanOutlineCount, c.bRebuilds ? 4 : 1);
        EXPECT_EQ(truss.m_PlanOutline[0].x == -99, !c.bRebuilds);
    }
}

TEST(TrussDebugDump, EachChannelDescribesTheTrussInItsOwnLines)
{
    struct Case
    {
        const char* pszName;
        int nChannel;
        int nLine;
        const char* pszText;
    };
    // Without a document the truss stands at no place of a truss list.
    const Case aCases[] = {
        {"the type", 4, 2, "Huvudtyp: 0, undertyp: 3"},
        {"the design state", 4, 3, "Design status: 2"},
        {"no links", 4, 4, "Antal l\xe4nkar: 0"},
        {"the start", 4, 5, "V\xe4nster 0.00,0.00,  0.00   l\xe4nk: (nil), typ: 0, used: 0"},
        {"the state line", 36, 0, "Takstol #-1, T1: 2"},
        {"the load-transfer flags", 24, 0, "Takstol #-1, T1; m_bActLTReceiver = 1, m_bActLTSource = 1"},
        {"the links by index", 27, 0, "Takstol #-1, T1; Referens = 1, Typ: 0, 3"},
        {"an end linked to no roof line", 27, 2, "\tl\xe4nk: -1, typ: 0, used: 0"},
        {"the mark and line", 39, 0, "\nTakstol T1: 0.00, 0.00 - 6000.00, 0.00"},
        {"the first transfer list", 43, 0, "T1 @ 0.00, 0.00 - 6000.00, 0.00: 0\n"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        DebugDumpTruss truss;
        CStringArray aLines;
        vFormatTrussDebugLines(truss, c.nChannel, aLines);
        // The index is checked first, because a channel that prints fewer lines would make the
        // access below go out of range.
        ASSERT_GT(aLines.GetSize(), c.nLine);
        EXPECT_EQ(aLines[c.nLine], CString(c.pszText));
    }
    DebugDumpTruss truss;
    CStringArray aLines;
    vFormatTrussDebugLines(truss, 5, aLines);
    EXPECT_EQ(aLines.GetSize(), 0) << "an unknown channel says nothing";
}

namespace
{
// Two trusses standing as one double truss on a girder, in a project whose
// design files lie beside it.
class TrussDebugDumpTransfers : public RuntimeDrivesTest
{
protected:
    // The forced document gives the trusses a project folder for their design files and a list
    // that numbers them: girder 0, first truss 1, second truss 2. The casts give the braced list a
    // single pointer type.
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        m_first.m_strDesignName = "T1";
        m_second.m_strMark = m_second.m_strDesignName = "T2";
        m_girder.m_strMark = m_girder.m_strDesignName = "G1";
        m_girder.m_Pnt[0] = CGPoint(3000, -2000);
        m_girder.m_Pnt[1] = CGPoint(3000, 2000);
        for (CRTruss* p : {&m_girder, static_cast<CRTruss*>(&m_first), static_cast<CRTruss*>(&m_second)})
            m_doc.pGetTrussAr()->Add(p);
    }
    void TearDown() override
    {
        // The trusses are members of the fixture and not owned by the list, so they are taken out
        // before anything is destroyed. The forced document is cleared too, as m_doc goes away
        // with the fixture.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    void vDesignFile(const char* pszName, const std::string& strText)
    {
        WriteHostFile(DrivePath(std::string("d/jobs/house/") + pszName + ".zqi"), strText);
    }
    static void vCarriedBy(CRTruss& t, CRTruss* pCarrier, int nSupport)
    {
        CRCarrierEntry entry;
        entry.first = pCarrier;
        entry.second = nSupport;
        t.pGetAuxData()->m_aCarriers.Add(entry);
    }
    CKapDoc m_doc;
    CRTruss m_girder;
    DebugDumpTruss m_first;
    DebugDumpTruss m_second;
};
} // namespace

// Each item names the truss's own entry among those starting at its
// outline's first point, and the loads its design file gives there.
TEST_F(TrussDebugDumpTransfers, EachTransferItemShowsTheLoadItsDesignFileGivesTheTrussesEntry)
{
    // The first truss is entry 0 on the girder and reads Load_1: 2.5 + 3 = 5.5. The second is
    // entry 1 and reads Load_1_2: 4 - 0.5 = 3.5. The lines holding 9 are there to show up if the
    // wrong entry is read. The texts show support and entry, as in (0/1), and support 1 has no
    // line in the file.
    vDesignFile("T1", "[Load_Trans]\r\nFlyCut_no=2\r\nLoad_1=1,2.5,2,3\r\nLoad_1_2=1,9\r\n");
    vDesignFile("T2", "[Load_Trans]\r\nFlyCut_no=2\r\nLoad_1=1,9\r\nLoad_1_2=1,4,2,-0.5\r\n");
    vCarriedBy(m_first, &m_girder, 0);
    vCarriedBy(m_first, &m_girder, 1);
    vCarriedBy(m_second, &m_girder, 0);
    struct Case
    {
        const char* pszName;
        CRTruss* pTruss;
        int nLine;
        const char* pszText;
    };
    const Case aCases[] = {
        {"the first of the pair: its file's first entry", &m_first, 0, "  G1 (0/0): 5.5"},
        {"a support its file has no loads for", &m_first, 1, "  G1 (1/0): not designed?"},
        {"the second of the pair: its file's second entry", &m_second, 0, "  G1 (0/1): 3.5"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CStringArray aLines;
        vFormatTrussDebugLines(*c.pTruss, 42, aLines);
        ASSERT_GT(aLines.GetSize(), c.nLine);
        EXPECT_EQ(aLines[c.nLine], CString(c.pszText));
    }
    EXPECT_TRUE(m_girder.pGetAuxData()->m_mapLoads.empty()) << "the girder's own supports keep their loads apart";
}

TEST_F(TrussDebugDumpTransfers, AReceiverListsWhatTheTransferPassesToIt)
{
    CRTransferData item;
    item.m_pObject = &m_first;
    item.m_nIndex = 1;
    item.m_Pnt = CGPoint(2000, 150);
    // The entry stays in the list for both rounds, so in the second round only the receiver flag
    // can make its line disappear.
    m_girder.pGetAuxData()->m_aIncoming.Add(item);
    for (int nReceiver : {1, 0})
    {
        SCOPED_TRACE(nReceiver);
        m_girder.m_bActLTReceiver = nReceiver;
        CStringArray aLines;
        vFormatTrussDebugLines(m_girder, 24, aLines);
        ASSERT_EQ(aLines.GetSize(), nReceiver != 0 ? 2 : 1);
        EXPECT_EQ(aLines[0], CString(nReceiver != 0 ? "Takstol #0, G1; m_bActLTReceiver = 1, m_bActLTSource = 1"
                                                    : "Takstol #0, G1; m_bActLTReceiver = 0, m_bActLTSource = 1"));
        if (nReceiver != 0)
            EXPECT_EQ(aLines[1], CString("\tT1, 1: 2000.00, 150.00"));
    }
}

// The chord channels describe the design geometry and read it from the
// design file when the truss has none yet; the other channels leave it.
TEST_F(TrussDebugDumpTransfers, OnlyTheChordChannelsReadTheDesignGeometry)
{
    // One polygon in the file gives one chord. The file is found through the truss's design name
    // T1 and the folder of the forced document, so the truss need not be in the project's list.
    vDesignFile("T1", "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n");
    for (const auto& [nChannel, bReads] : {std::pair {37, true}, std::pair {41, true}, std::pair {36, false},
                                           std::pair {4, false}})
    {
        SCOPED_TRACE(nChannel);
        // A new truss for each channel, since chords read by one channel would still be there for
        // the next.
        DebugDumpTruss truss;
        ASSERT_EQ(truss.m_aChords.GetSize(), 0);
        truss.vDebugPrint(nChannel);
        EXPECT_EQ(truss.m_aChords.GetSize(), bReads ? 1 : 0);
    }
}

// The links, inner supports, end cuts and outline of a truss in a project
// name the trusses by their places in the project's truss list; only the
// outline channel rebuilds the outline when the project's dump asks.
TEST_F(TrussDebugDumpTransfers, TheLinkSupportCutAndOutlineChannelsNameTheTrussesByTheirPlaces)
{
    m_doc.eDesignCode = 15; // end cuts belong to the codes that know them
    m_first.m_bAllowCutOff = 1;
    // End 0 rests on the girder and is marked used, while end 1 is linked to a roof line that is
    // null. This covers both forms of the link line: a place number, and the word taklinje where
    // there is no truss to number.
    m_first.vSetEndLink(0, &m_girder, 5);
    m_first.vSetEndState(0, 1);
    m_first.vSetEndLinkToLine(1, nullptr, 120);
    m_first.vAddLinkedTruss(&m_second);
    m_first.vSetEndCutFlag(1, 1);
    m_first.pGetAuxData()->m_CutPnt[1] = CGPoint(5800, 150);
    m_first.pGetAuxData()->m_pCutPartner.vSet(1, &m_girder);
    // The inner supports the support search found last.
    CGPointArray aInner;
    // The channel prints the first and third coordinates, so 0 in the middle does not appear:
    // (1200, 0, 2400) gives "1200.00, 2400.00".
    aInner.Add(CGPoint(1200, 0, 2400));
    aInner.Add(CGPoint(1245, 0, 2400));
    m_first.pGetAuxData()->m_aSupportPolygons[0].vSet(aInner);
    struct Case
    {
        const char* pszName;
        int nChannel;
        std::vector<const char*> aStart; // the first lines
        int nLines;
    };
    const Case aCases[] = {
        {"links by index, a roof line by name", 27,
         {"Takstol #1, T1; Referens = 1, Typ: 0, 3", "V\xe4nster 0.00,0.00,0.00", "\tl\xe4nk: 0, typ: 5, used: 1",
          "H\xf6ger 6000.00,0.00,0.00", "\tl\xe4nk: taklinje, typ: 120, used: 0", "Antal l\xe4nkar: 1", "\t2"},
         7},
        {"the inner supports, x and height", 32, {"Takstol #1, T1", "1200.00, 2400.00", "1245.00, 2400.00"}, 3},
        {"the cut end only, with its partner's place", 33,
         {"Takstol #1, T1; Typ: 0, 3", "\t5800.00, 150.00", "\tLinked: 0"}, 3},
        {"the outline channel", 34,
         {"Takstol #1, T1", "Referenslinje: 1", "Huvudtyp: 0, undertyp: 3", "Antal l\xe4nkar: 1", "\t2",
          "V\xe4nster 0.00,0.00,  0.00,   l\xe4nktyp: 5, used: 1",
          "H\xf6ger   6000.00,0.00,  0.00  l\xe4nktyp: 120, used: 0"},
         7 + 4 + 4},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CStringArray aLines;
        vFormatTrussDebugLines(m_first, c.nChannel, aLines);
        // The total is checked apart from the texts. For the outline channel the first seven lines
        // are compared and the remaining eight only counted.
        ASSERT_EQ(aLines.GetSize(), c.nLines);
        for (size_t i = 0; i < c.aStart.size(); ++i)
            EXPECT_EQ(aLines[INT_PTR(i)], CString(c.aStart[i])) << "line " << i;

        // The project's dump asks every truss; the lines go nowhere, the
        // outline channel's rebuild stays.
        m_first.vSpoilOutlineCache();
        // The cache is spoiled again just before, as the direct call above may already have
        // rebuilt it. The count then shows what this call did: 4 after the outline channel, 1
        // after the others.
        m_doc.vDumpModel(2, c.nChannel);
        EXPECT_EQ(m_first.m_nPlanOutlineCount, c.nChannel == 34 ? 4 : 1);
    }
    // The links made above leave plain pointers between fixture members in these lists, so they
    // are emptied while all three trusses still exist.
    for (CRTruss* p : {static_cast<CRTruss*>(&m_first), static_cast<CRTruss*>(&m_second), &m_girder})
        p->m_aLinkedTrusses.RemoveAll();
}
