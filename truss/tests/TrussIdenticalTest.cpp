// The common-value test the multi-member pages ask before showing a value.
#include <gtest/gtest.h>

#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"

namespace
{
struct Pair
{
    CRTruss a, b;
    CObArray list;
    Pair()
    {
        list.Add(&a);
        list.Add(&b);
    }
};
}

TEST(TrussIdentical, ValuesAgreeWithinTheirTolerance)
{
    struct Case
    {
        const char* pszName;
        int nCheck;
        void (*fnChange)(CRTruss&);
        bool bExpected;
    };
    const Case cases[] = {
        {"x within 0.1", 1, [](CRTruss& t) { t.m_Pnt[0].x += 0.1; }, true},
        {"x beyond 0.1", 1, [](CRTruss& t) { t.m_Pnt[0].x += 0.11; }, false},
        {"width within 0.01", 7, [](CRTruss& t) { t.m_dWidth += 0.01; }, true},
        {"width beyond 0.01", 7, [](CRTruss& t) { t.m_dWidth += 0.02; }, false},
        {"mark case counts", 9, [](CRTruss& t) { t.m_strMark = "t1"; }, false},
        {"plies", 8, [](CRTruss& t) { t.m_nPlies = 2; }, false},
        {"plies 16-bit", 8, [](CRTruss& t) { t.m_nPlies = 1; }, true},
        {"stub of end 1", 39, [](CRTruss& t) { t.m_bEndOption[1] = 1; }, false},
        {"ladder spacing within 0.5", 45, [](CRTruss& t) { t.m_dSpacing += 0.5; }, true},
        {"group text", 33, [](CRTruss& t) { t.m_strGroup = "G"; }, false},
        {"depth beyond 0.1", 32, [](CRTruss& t) { t.m_Dimensions.vSetDim(0, t.m_Dimensions.nGetDim(0) + 1); }, false},
        {"code value within 0.01", 151, [](CRTruss& t) { t.m_aLoadValues[0] += 0.01; }, true},
        {"code value beyond 0.01", 151, [](CRTruss& t) { t.m_aLoadValues[0] += 0.02; }, false},
        {"girder flag of the general page", 35, [](CRTruss& t) { t.vSetHasReturn(1); }, false},
        {"an unused number agrees", 29, [](CRTruss& t) { t.m_dWidth = 99.0; }, true},
        {"reduced pressure has no tolerance", 107, [](CRTruss& t) { t.m_dRedPressValue += 0.000001; }, false},
        {"a longer noggin distance list", 184, [](CRTruss& t) { t.m_adInterNogginDist.Add(300.0); }, false},
        {"overhang cut-off outside the codes that know it", 43, [](CRTruss& t) { t.m_bAllowCutOff = 1; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Pair p;
        p.a.m_strMark = p.b.m_strMark = "T1";
        c.fnChange(p.b);
        EXPECT_EQ(p.a.bIdentical(c.nCheck, &p.list), c.bExpected);
        // The truss asked takes no part; the list decides both ways round.
        CObArray reversed;
        reversed.Add(&p.b);
        reversed.Add(&p.a);
        EXPECT_EQ(p.a.bIdentical(c.nCheck, &reversed), c.bExpected);
    }
}

TEST(TrussIdentical, HeelChecksOnlyLookAtStandardTrusses)
{
    Pair p;
    p.a.m_Type = CRTrussType(0, 4);  // a valley truss takes no part
    p.a.m_nHeel[1] = 3;
    EXPECT_TRUE(p.a.bIdentical(46, &p.list));
    p.a.m_Type = CRTrussType(0, 0);
    EXPECT_FALSE(p.a.bIdentical(46, &p.list));
    CObArray empty;
    EXPECT_TRUE(p.a.bIdentical(46, &empty));
}

TEST(TrussIdentical, ListOnlyTrussesNeverDifferInTheirReferenceSide)
{
    CRBasicTruss a, b;
    b.m_nRefLine = 2;
    CObArray list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_TRUE(a.bIdentical(6, &list));
    CRTruss placed;
    EXPECT_FALSE(placed.bIdentical(6, &list));
    // A list-only truss has no produced quantity to switch and takes no
    // chamfers over, whatever the fields it was copied with hold.
    for (const int nCheck : {31, 40})
    {
        a.m_bTypeNoActive = 1;
        b.m_bTypeNoActive = 0;
        a.m_bTransferChamfer = 1;
        b.m_bTransferChamfer = 0;
        EXPECT_TRUE(a.bIdentical(nCheck, &list)) << nCheck;
        CRTruss c, d;
        c.m_bTypeNoActive = c.m_bTransferChamfer = 1;
        d.m_bTypeNoActive = d.m_bTransferChamfer = 0;
        CObArray placedList;
        placedList.Add(&c);
        placedList.Add(&d);
        EXPECT_FALSE(c.bIdentical(nCheck, &placedList)) << nCheck;
    }
}

TEST(TrussIdentical, SupportHeightsNeedBothEndsOfEveryTrussToAgree)
{
    CRTruss a;
    CObArray one;
    one.Add(&a);
    a.m_dSupportHeight[0] = 2400.0;
    a.m_dSupportHeight[1] = 2400.1;
    EXPECT_TRUE(a.bIdentical(181, &one));
    a.m_dSupportHeight[1] = 2400.2;
    EXPECT_FALSE(a.bIdentical(181, &one));
    a.m_nSupportType[1] = 1;
    EXPECT_FALSE(a.bIdentical(182, &one));
}

TEST(TrussIdentical, AnEmptyEntryDisagreesOnGirderFixing)
{
    CRTruss a;
    CObArray list;
    list.Add(&a);
    list.Add(nullptr);
    EXPECT_FALSE(a.bIdentical(186, &list));
}

TEST(TrussIdentical, DoubleListsDifferInLengthOrAnyPlace)
{
    CArray<double, double> a, b;
    EXPECT_FALSE(bDoubleListsDiffer(a, b));
    a.Add(600.0);
    a.Add(1200.0);
    b.Add(600.0);
    EXPECT_TRUE(bDoubleListsDiffer(a, b));
    b.Add(1200.0);
    EXPECT_FALSE(bDoubleListsDiffer(a, b));
    b[1] = 1200.0001;
    EXPECT_TRUE(bDoubleListsDiffer(a, b));
}
