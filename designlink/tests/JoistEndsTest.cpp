// Whether a metal-web joist's two ends are of one type, on its own and as
// a member of trusses edited together.
#include <gtest/gtest.h>

#include "designlink/JoistEnds.h"
#include "truss/Truss.h"

namespace
{
// Checks nSameJoistEndTypes, which answers 1 for equal end types, 0 for different ones and 2 when
// it cannot tell. The helper sets up the caller's truss in place and returns its address; an
// nEqualEnds of 2 leaves the joist's own choice open.
CRTruss* pJoist(CRTruss& t, short nFamily, int nEnd0, int nEnd1, int nEqualEnds = 2)
{
    t.m_Type.m_nFamily = nFamily;
    t.m_nEndType[0] = nEnd0;
    t.m_nEndType[1] = nEnd1;
    t.m_nRightEqualsLeft = nEqualEnds;
    return &t;
}
} // namespace

TEST(JoistEnds, TheTwoEndTypesOfAJoistOnItsOwn)
{
    struct Case
    {
        const char* pszName;
        short nFamily;
        int nEnd0, nEnd1, nExpected;
    };
    // Family 0 gives 2 even though its ends match, because only a joist is judged. End type -1
    // means no type, while 0 is a real one, so 0 and 0 count as equal.
    const Case aCases[] = {
        {"no metal-web joist", 0, 3, 3, 2},
        {"equal ends", 8, 3, 3, 1},
        {"different ends", 8, 3, 4, 0},
        {"an end without a type", 8, -1, 3, 2},
        {"two ends hanging on their top chords", 8, 0, 0, 1},
    };
    for (const Case& c : aCases)
    {
        CRTruss t;
        EXPECT_EQ(nSameJoistEndTypes(*pJoist(t, c.nFamily, c.nEnd0, c.nEnd1)), c.nExpected) << c.pszName;
    }
}

TEST(JoistEnds, WithTrussesToAgreeWithTheJoistsOwnChoiceAnswersUnlessTheEndsDiffer)
{
    struct Case
    {
        const char* pszName;
        int nOtherEnd1, nEqualEnds, nExpected;
    };
    const Case aCases[] = {
        {"all agree, equal ends: the joist's choice", 3, 1, 1},
        {"all agree, the choice left open: equal ends", 3, 2, 1},
        {"the second ends disagree: unknown, so the choice", 4, 0, 0},
        {"the second ends disagree, the choice left open: cannot be told", 4, 2, 2},
    };
    for (const Case& c : aCases)
    {
        CRTruss t, other;
        pJoist(t, 8, 3, 3, c.nEqualEnds);
        // The other truss leaves its choice open, so a choice that shows in the result can only
        // come from t.
        pJoist(other, 8, 3, c.nOtherEnd1);
        CObArray aTrusses;
        aTrusses.Add(&t);
        aTrusses.Add(&other);
        EXPECT_EQ(nSameJoistEndTypes(t, &aTrusses), c.nExpected) << c.pszName;
    }
    CRTruss t, other;
    pJoist(t, 8, 3, 4, 1);
    pJoist(other, 8, 3, 4);
    CObArray aTrusses;
    aTrusses.Add(&t);
    aTrusses.Add(&other);
    EXPECT_EQ(nSameJoistEndTypes(t, &aTrusses), 0) << "known different ends override the choice";
}
