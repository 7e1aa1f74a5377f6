// The hoist and time-case sections of a member's design file.
#include "DesignFileTestSupport.h"

#include "loads/RHoistLoadDefaults.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "trussedit/RDesignLinks.h"
#include "walls/ROpening.h"

#include <gtest/gtest.h>

namespace kv_hoistsectionstest
{

// Checks the Hoist section that vWriteHoistSection writes and the time-case numbering of
// vWriteTimeCases. Both draw on the document as well as the member: the roving load defaults, the
// design links, the time cases and the floor openings. Point loads come out as a count, Point_No,
// followed by numbered entries, and an empty list still writes its count as 0. Time cases made by
// the tests pass to the document's array and are deleted in TearDown, while trusses and openings
// are only lent to it.
class HoistSectionsTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
    }
    void TearDown() override
    {
        m_doc.pGetDesignLinks()->m_nDesignIndex = -1;
        // The time cases were created with new and are deleted here; the trusses below belong to
        // the tests or the fixture, so their array is merely emptied.
        m_doc.pGetTimeCaseAr()->vDeleteAll();
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
};

TEST_F(HoistSectionsTest, TheHoistLoadAndItsEmptyListsWithoutLoadLines)
{
    CRRovingLoadDefaults* pRoving = m_doc.pGetRovingLoadData();
    pRoving->m_Load.m_dDead = 410.0;
    pRoving->m_Load.m_dLive = 520.5;
    pRoving->m_strMark = "R";
    m_truss.vWriteHoistSection(&m_doc, File());
    EXPECT_EQ(Key("Hoist", "Hoist2019Design"), "0");
    EXPECT_EQ(Key("Hoist", "HoistValue"), "410.00,520.50");
    EXPECT_EQ(Key("Hoist", "HoistMark"), "R");
    EXPECT_EQ(Key("Hoist", "Hoist2019TimeCase"), "<none>");
    for (const char* pszList : {"Point_No", "Line_No", "Area_No"})
        EXPECT_EQ(Key("Hoist", pszList), "0") << pszList;

    // The index counts from 0 and the key from 1, so index 0 is a real time case and is written as
    // "1".
    m_doc.pGetDesignLinks()->m_nDesignIndex = 0;
    m_truss.vWriteHoistSection(&m_doc, File());
    EXPECT_EQ(Key("Hoist", "Hoist2019TimeCase"), "1");
}

TEST_F(HoistSectionsTest, TheTimeCaseOfTheDesignLinksAddsItsPointLoadsToThePointList)
{
    auto* pCase = new CRTimeCase;
    for (double dPosition : {800.0, 2150.5})
    {
        auto* pLoad = new CRTimeCasePointLoad;
        pLoad->m_pTruss = &m_truss;
        pLoad->m_dPosition = dPosition;
        pLoad->m_dDeadLoad = 120.0;
        pLoad->m_dLiveLoad = 300.25;
        pCase->vAddPointLoad(pLoad);
    }
    m_doc.pGetTimeCaseAr()->Add(pCase);

    // A time case of the document that the design links do not hold adds nothing.
    m_truss.vWriteHoistSection(&m_doc, File());
    EXPECT_EQ(Key("Hoist", "Point_No"), "0");

    // Only lent for this one write: the pointer is cleared again before TearDown deletes the time
    // case.
    m_doc.pGetDesignLinks()->m_pCurTimeCase = pCase;
    m_truss.vWriteHoistSection(&m_doc, File());
    m_doc.pGetDesignLinks()->m_pCurTimeCase = nullptr;
    EXPECT_EQ(Key("Hoist", "Point_No"), "2");
    // Position, dead load and live load, then two fields that stairs fill with a code and a mark
    // such as "11,S1"; here they are 0 and empty.
    EXPECT_EQ(Key("Hoist", "Point_1"), "800.00,120.00,300.25,0,");
    EXPECT_EQ(Key("Hoist", "Point_2"), "2150.50,120.00,300.25,0,");
    EXPECT_EQ(Key("Hoist", "Line_No"), "0");
    EXPECT_EQ(Key("Hoist", "Area_No"), "0");
}

TEST_F(HoistSectionsTest, OnlyTheTimeCasesThatConcernTheDesignAreNumbered)
{
    CRTruss other;
    other.m_strMark = other.m_strDesignName = "T9";
    m_doc.pGetTrussAr()->Add(&other);
    auto* pElsewhere = new CRTimeCase;
    pElsewhere->m_aLoaded.Add(&other);
    auto* pHere = new CRTimeCase;
    pHere->m_aLoaded.Add(&m_truss);
    auto* pCarried = new CRTimeCase;
    // This case does not load the member but rests on it, which is enough to concern its design.
    pCarried->m_aSupporting.Add(&m_truss);
    pCarried->m_aBearing.Add(new CRTrussAr);
    for (CRTimeCase* p : {pElsewhere, pHere, pCarried})
        m_doc.pGetTimeCaseAr()->Add(p);

    m_truss.vWriteTimeCases(&m_doc, File());
    EXPECT_EQ(Key("TimeCase", "TC_No"), "2");
    // The values are places in the document's list counted from 1, not a running number: the first
    // case concerns only T9, so the member's two cases keep 2 and 3.
    EXPECT_EQ(Key("TimeCase", "TC_1"), "2");
    EXPECT_EQ(Key("TimeCase", "TC_2"), "3");
    // The sections are named by the same document number, hence a TC_2 and no TC_1.
    EXPECT_EQ(Key("TC_2", "Point_No"), "0");
    EXPECT_EQ(Key("TC_1", "Point_No"), "<none>");
}

TEST_F(HoistSectionsTest, StairsInAFloorOpeningAddTheirStringerLoadsToTheJoistUnderThem)
{
    // An opening 1200 by 1000 whose stairs land on its upper side, y = 1000.
    CRFloorOpening opening;
    opening.m_PntOrigin = CGPoint(0, 0, 0);
    opening.m_dWidth = 1200.0;
    opening.m_dHeight = 1000.0;
    opening.vMakeOutline();
    opening.m_nStairTop = 3;
    opening.m_bLoading = true;
    opening.m_nStairType = 1;
    opening.m_adLoadPos[0] = opening.m_adLoadPos[1] = 50.0;
    opening.m_adDeadLoad[0] = opening.m_adDeadLoad[1] = 147.6;
    opening.m_adImposedLoad[0] = opening.m_adImposedLoad[1] = 540.0;
    m_doc.pGetOpeningAr()->Add(&opening);
    struct Case
    {
        short nFamily, nVariant;
        double y;
        const char* pszCount;
        const char* pszFirst;
    };
    // The first load lies 50 in from the corner at x = 1200, at x = 1150, which is 1250 from the
    // member's start at -100. The fourth field is 11 for family 8 and 10 for variant 15 of family
    // 5. A joist at y = 3000 is clear of the stairs, and a main truss takes no stair load even at
    // y = 1000.
    const Case aCases[] = {
        {8, 0, 1000.0, "2", "1250.00,147.60,540.00,11,S1"},
        {5, 15, 1000.0, "2", "1250.00,147.60,540.00,10,S1"},
        {8, 0, 3000.0, "0", "<none>"},
        {0, 0, 1000.0, "0", "<none>"},
    };
    for (const Case& c : aCases)
    {
        CRTruss member;
        member.m_Type = CRTrussType(c.nFamily, c.nVariant);
        member.m_Pnt[0] = CGPoint(-100, c.y, 0);
        member.m_Pnt[1] = CGPoint(1300, c.y, 0);
        member.m_dWidth = 47.0;
        member.m_nRefLine = 1;
        m_doc.pGetTrussAr()->Add(&member);
        member.vWriteHoistSection(&m_doc, File());
        EXPECT_EQ(Key("Hoist", "Point_No"), c.pszCount) << c.nFamily << "," << c.nVariant << " at " << c.y;
        EXPECT_EQ(Key("Hoist", "Point_1"), c.pszFirst) << c.nFamily << "," << c.nVariant << " at " << c.y;
        // The member dies at the end of this pass, so its pointer, the last one added, has to
        // leave the array first.
        m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
        std::filesystem::remove(Host("T1.zqi"));
    }
    // The opening is a local of this test and TearDown does not empty this array.
    m_doc.pGetOpeningAr()->RemoveAll();
}

} // namespace kv_hoistsectionstest
