// The developer's description of a truss: what a channel describes, and
// that only the outline channels rebuild the cached outline.
#include <gtest/gtest.h>

#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"
#include "truss/TrussDebugDump.h"

namespace
{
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
        ASSERT_GT(aLines.GetSize(), c.nLine);
        EXPECT_EQ(aLines[c.nLine], CString(c.pszText));
    }
    DebugDumpTruss truss;
    CStringArray aLines;
    vFormatTrussDebugLines(truss, 5, aLines);
    EXPECT_EQ(aLines.GetSize(), 0) << "an unknown channel says nothing";
}
