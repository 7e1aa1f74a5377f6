// The members the two-sided truss macros place around a return span join
// the project and the macro's trusses.
#include <gtest/gtest.h>

#include "mainframe/tests/ChildFrameTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussedit/RReturnSpan.h"
#include "trussedit/RTrussMacroBas.h"

namespace
{

class ReturnSpanDoc : public ChildFrameTestBase
{
protected:
    void TearDown() override
    {
        m_pDoc->pGetTrussAr()->RemoveAll();
        ChildFrameTestBase::TearDown();
    }
};

TEST_F(ReturnSpanDoc, MembersAlongALineJoinTheProjectAndTheMacro)
{
    EXPECT_EQ(pNewTruss(CGLine(CGPoint(0, 0), CGPoint(0, 5000)), "M1", nGetFlatTypeIndex(0, 0), false), nullptr)
        << "no drawing window";
    ASSERT_NE(pOpenFrame(), nullptr);
    CRTrussMacroBas macro(m_pDoc, 20);
    ASSERT_TRUE(bFillAlongLine(&macro, nGetFlatTypeIndex(0, 0), CGLine(CGPoint(0, 0), CGPoint(2400, 0)), 5000, 90,
                               0, 2400, 600, "M3"));
    ASSERT_EQ(macro.m_aGenerated.GetSize(), 3);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 3);
    CRTruss* pFirst = macro.m_aGenerated.pGetTruss(0);
    EXPECT_TRUE(pFirst->pGetPnt(0)->bNear2D(CGPoint(1200, 0)));
    EXPECT_TRUE(pFirst->pGetPnt(1)->bNear2D(CGPoint(1200, 5000)));
    EXPECT_EQ(pFirst->m_strMark, "M3");
    EXPECT_EQ(pFirst->m_nRefLine, 1);
    EXPECT_TRUE(macro.m_aGenerated.pGetTruss(2)->pGetPnt(0)->bNear2D(CGPoint(1800, 0)));
    CRTruss* pTwo = pNewTruss(CGLine(CGPoint(0, 0), CGPoint(0, 5000)), "M1", nGetFlatTypeIndex(0, 0), true);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pTwo->m_nPlies, 2);
    macro.vDeleteTrusses();
}

} // namespace
