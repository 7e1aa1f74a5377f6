// The common-value tests the multi-object pages use before they show a value.
#include <gtest/gtest.h>

#include "floor/RMultiSelect.h"
#include "platform/afx/AfxObject.h"

#include <vector>

namespace
{
struct CKvStyled : public CObject
{
    CKvStyled(short nType, double dSpacing) : m_nType(nType), m_dSpacing(dSpacing) {}
    short nGetType() const { return m_nType; }
    double dGetSpacing() const { return m_dSpacing; }
    short m_nType;
    double m_dSpacing;
};
}

TEST(MultiSelect, ValuesAgreeWithinTheToleranceAndNullsArePassedOver)
{
    CKvStyled a(2, 300.0), b(2, 300.05), c(3, 300.2);
    CObArray aObjects;
    EXPECT_TRUE(bSameShort(&CKvStyled::nGetType, aObjects));
    aObjects.Add(nullptr);
    aObjects.Add(&a);
    aObjects.Add(nullptr);
    aObjects.Add(&b);
    EXPECT_TRUE(bSameShort(&CKvStyled::nGetType, aObjects));
    EXPECT_TRUE(bSameDouble(&CKvStyled::dGetSpacing, aObjects, 0.1));
    aObjects.Add(&c);
    EXPECT_FALSE(bSameShort(&CKvStyled::nGetType, aObjects));
    EXPECT_FALSE(bSameDouble(&CKvStyled::dGetSpacing, aObjects, 0.1));
}

// Pages whose objects keep their values in plain fields (boundaries,
// cassettes) ask the same question of the field, over an object array or a
// list of their own.
TEST(MultiSelect, AFieldIsComparedByTheSameRuleOverEitherKindOfList)
{
    CKvStyled a(2, 300.0), b(2, 300.05), c(3, 300.2);
    CObArray aObjects;
    for (CKvStyled* p : {&a, static_cast<CKvStyled*>(nullptr), &b})
        aObjects.Add(p);
    std::vector<CKvStyled*> aList = {&a, nullptr, &b};
    EXPECT_TRUE(bSameField(&CKvStyled::m_nType, aObjects));
    EXPECT_TRUE(bSameField(&CKvStyled::m_dSpacing, aList, 0.1));
    EXPECT_FALSE(bSameField(&CKvStyled::m_dSpacing, aList));
    aObjects.Add(&c);
    aList.push_back(&c);
    EXPECT_FALSE(bSameField(&CKvStyled::m_nType, aObjects));
    EXPECT_FALSE(bSameField(&CKvStyled::m_dSpacing, aList, 0.1));
    EXPECT_TRUE(bSameField(&CKvStyled::m_dSpacing, std::vector<CKvStyled*>()));
}
