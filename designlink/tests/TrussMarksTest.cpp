#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"

TEST(TrussMarks, MarksNamesAndLookups)
{
    CKapDoc doc;
    CRTruss a, b, c;
    a.m_strMark = "T1";
    a.m_strDesignName = "Z1";
    b.m_strMark = "t1";
    b.m_strDesignName = "Z1";
    b.m_nProductionSet = 2;
    c.m_strMark = "T2";
    c.m_strDesignName = "z1";
    CObArray aTrusses;
    aTrusses.Add(&a);
    aTrusses.Add(nullptr);
    aTrusses.Add(&b);
    aTrusses.Add(&c);

    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    ASSERT_EQ(aMarks.GetSize(), 2);
    EXPECT_EQ(aMarks[0], CString("T1"));
    EXPECT_EQ(aMarks[1], CString("T2"));

    CStringArray aNames;
    vGetZqpNames(aTrusses, &aNames);
    EXPECT_EQ(aNames.GetSize(), 2);
    vGetZqpNames(aTrusses, nullptr);

    CObArray aOfMark;
    vGetTrussesByMark(aTrusses, "T1", aOfMark);
    ASSERT_EQ(aOfMark.GetSize(), 2);
    EXPECT_EQ(aOfMark[1], &b);

    EXPECT_EQ(pFindTrussByName("T1", aTrusses, 0, false), &a);
    EXPECT_EQ(pFindTrussByName("T1", aTrusses, 2, false), &b);
    EXPECT_EQ(pFindTrussByName("Z1", aTrusses, 0, true), &a);
    EXPECT_EQ(pFindTrussByName("T3", aTrusses, 0, false), nullptr);

    doc.pGetBasicTrussAr()->Add(&c);
    doc.pGetTrussAr()->Add(&b);
    EXPECT_EQ(pFindTrussByZqpPath("Z1", &doc), &b);
    EXPECT_EQ(pFindTrussByZqpPath("Z1", nullptr), nullptr);
    EXPECT_EQ(doc.pGetAllTrussAr()->GetSize(), 2);
    EXPECT_EQ(doc.pGetAllTrussAr()->GetSize(), 2);
    doc.pGetBasicTrussAr()->RemoveAll();
    doc.pGetTrussAr()->RemoveAll();
}
