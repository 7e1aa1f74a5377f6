// The hoist and time-case sections of a member's design file.
#include "DesignFileTestSupport.h"

#include "loads/RHoistLoadDefaults.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "trussedit/RDesignLinks.h"

#include <gtest/gtest.h>

namespace kv_hoistsectionstest
{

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

    m_doc.pGetDesignLinks()->m_nDesignIndex = 0;
    m_truss.vWriteHoistSection(&m_doc, File());
    EXPECT_EQ(Key("Hoist", "Hoist2019TimeCase"), "1");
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
    pCarried->m_aSupporting.Add(&m_truss);
    pCarried->m_aBearing.Add(new CRTrussAr);
    for (CRTimeCase* p : {pElsewhere, pHere, pCarried})
        m_doc.pGetTimeCaseAr()->Add(p);

    m_truss.vWriteTimeCases(&m_doc, File());
    EXPECT_EQ(Key("TimeCase", "TC_No"), "2");
    EXPECT_EQ(Key("TimeCase", "TC_1"), "2");
    EXPECT_EQ(Key("TimeCase", "TC_2"), "3");
    EXPECT_EQ(Key("TC_2", "Point_No"), "0");
    EXPECT_EQ(Key("TC_1", "Point_No"), "<none>");
}

} // namespace kv_hoistsectionstest
