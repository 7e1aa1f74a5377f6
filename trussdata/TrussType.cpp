/*
 * Answers questions about a member type by testing its family and variant numbers against fixed
 * sets, and converts the pair to and from one running index. Both index functions walk the same
 * count table, which keeps them each other's inverse. Sets of variants go as bit masks from nBits
 * to bIsAnyOf, and larger predicates call smaller ones, so a change to a shared set reaches its
 * callers. Two questions need more than the pair: bIsDesignable reads project settings and
 * bIsDesignedUnderCode takes a design code.
 */
#include "trussdata/TrussType.h"

#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "truss/Truss.h"

namespace kvtype
{
// Indexed by family. The counts add up to 50, hence the flat indexes 0 to 49; raising a count
// shifts the indexes of every later family.
constexpr int anVariantCount[13] = {9, 1, 3, 1, 3, 21, 1, 2, 2, 2, 1, 1, 3};

// Sets bit v for each listed variant, so {0, 1, 5, 7} gives 1 + 2 + 32 + 128 = 163. Variants must
// lie in 0 to 63, as a wider shift is undefined.
constexpr unsigned long long nBits(std::initializer_list<int> variants)
{
    unsigned long long n = 0;
    for (int v : variants)
        n |= 1ULL << v;
    return n;
}
}

int nGetFamilyVariantCount(int nFamily)
{
    return nFamily >= 0 && nFamily <= 12 ? kvtype::anVariantCount[nFamily] : 0;
}

// Adds the counts of the families before this one to the variant: (5, 8) gives 9 + 1 + 3 + 1 + 3 +
// 8 = 25. The check also stops a family outside the table, whose count is 0.
int nGetFlatTypeIndex(int nFamily, int nVariant)
{
    if (nVariant < 0 || nVariant >= nGetFamilyVariantCount(nFamily))
        return -1;
    int nIndex = 0;
    for (int f = 0; f < nFamily; ++f)
        nIndex += kvtype::anVariantCount[f];
    return nIndex + nVariant;
}

// Takes off one family's count after another until the rest fits: 25 becomes 16, 15, 12, 11 and
// then 8 in family 5. A failed lookup leaves both outputs at -1.
bool bGetTypeOfFlatIndex(int nIndex, short& nFamily, short& nVariant)
{
    nFamily = nVariant = -1;
    if (nIndex < 0)
        return false;
    for (int f = 0; f <= 12; ++f)
    {
        if (nIndex < kvtype::anVariantCount[f])
        {
            nFamily = short(f);
            nVariant = short(nIndex);
            return true;
        }
        nIndex -= kvtype::anVariantCount[f];
    }
    return false;
}

CRTrussType::CRTrussType(const CRTruss& truss) : m_nFamily(truss.m_Type.m_nFamily), m_nVariant(truss.m_Type.m_nVariant) {}

CRTrussType& CRTrussType::operator=(const CRTruss& truss)
{
    m_nFamily = truss.m_Type.m_nFamily;
    m_nVariant = truss.m_Type.m_nVariant;
    return *this;
}

// The range check must come before the shift: an unset variant is -1, and shifting by a negative
// count or by 64 and more is undefined. With the mask 163, variant 5 gives 163 >> 5 = 5, whose
// lowest bit is set.
bool CRTrussType::bIsAnyOf(int nFamily, unsigned long long nVariantBits) const
{
    return m_nFamily == nFamily && m_nVariant >= 0 && m_nVariant < 64 && (nVariantBits >> m_nVariant & 1) != 0;
}

bool CRTrussType::bIsStandardTruss() const { return bIsAnyOf(0, kvtype::nBits({0, 1, 5, 7})); }
bool CRTrussType::bIsHipEndTruss() const { return bIsAnyOf(0, kvtype::nBits({1, 3, 5, 8})); }
bool CRTrussType::bIsDiagonalGroup() const { return bIsAnyOf(0, kvtype::nBits({2, 3, 8})); }

bool CRTrussType::bIsBinder() const { return bIs(5, 7); }
bool CRTrussType::bIsCollar() const { return bIs(5, 9); }
bool CRTrussType::bIsFloorJoist() const { return bIs(5, 8); }
bool CRTrussType::bIsHip() const { return bIs(0, 1); }
bool CRTrussType::bIsHipOrHipCorner() const { return bIs(0, 1) || bIs(0, 5); }
bool CRTrussType::bIsHipMonoOrPlatedFrame() const { return bIs(0, 3) || bIs(0, 8); }
bool CRTrussType::bIsDiagonalHipOrHipboard() const { return bIs(0, 2) || bIs(5, 2); }
bool CRTrussType::bIsHipDiagonalGroup() const { return bIsDiagonalGroup() || bIs(5, 2); }

bool CRTrussType::bIsHipEnd() const { return bIsHipEndTruss(); }
// The union of the hip end set {1, 3, 5, 8} and the diagonal set {2, 3, 8}, written out, so a
// change to either must be repeated here.
bool CRTrussType::bIsHipGroup() const { return bIsAnyOf(0, kvtype::nBits({1, 2, 3, 5, 8})); }
bool CRTrussType::bIsHipEndOrValley() const { return bIsHipEndTruss() || bIs(0, 4); }
bool CRTrussType::bIsHipEndOrLooseTimber() const { return bIsHipEndTruss() || bIsFamily(5); }
bool CRTrussType::bIsMainOrValley() const { return bIs(0, 0) || bIs(0, 4); }
bool CRTrussType::bIsMainOrHip() const { return bIsAnyOf(0, kvtype::nBits({0, 1, 5})); }
bool CRTrussType::bIsMainDormerOrFlat() const { return bIsAnyOf(0, kvtype::nBits({0, 6, 7})); }
bool CRTrussType::bIsMainHipOrDiagGroup() const { return bIsAnyOf(0, kvtype::nBits({0, 1, 2, 3, 8})); }
bool CRTrussType::bIsStdTrussOrSpandrel() const { return bIsStandardTruss() || bIsFamily(7); }

bool CRTrussType::bIsStdTrussHipEndOrSpandrel() const
{
    return bIsStandardTruss() || bIsHipEndTruss() || bIsFamily(7);
}

bool CRTrussType::bIsStdTrussFloorJoistOrMetalWeb() const
{
    return bIsStandardTruss() || bIs(2, 2) || bIsFamily(8);
}

bool CRTrussType::bIsStdTrussHipEndOrFloorMember() const
{
    return bIsStandardTruss() || bIsHipEndTruss() || bIs(2, 2) || bIs(5, 15) || bIsFamily(8) || bIsFamily(10) ||
           bIsFamily(11);
}

bool CRTrussType::bIsHipGroupFloorJoistOrMetalWeb() const { return bIsHipGroup() || bIs(2, 2) || bIsFamily(8); }

bool CRTrussType::bIsDiagonalHipHipboardOrRidgeBoard() const { return bIs(0, 2) || bIs(5, 2) || bIs(5, 4); }

bool CRTrussType::bIsDiagGroupOrRafter() const
{
    return bIsDiagonalGroup() || bIsAnyOf(5, kvtype::nBits({0, 2, 13}));
}

// Lists the nine catalogue variants of family 0 instead of asking for the family, so (0, -1) fails
// here but passes bIsTrussRafterOrCeiling.
bool CRTrussType::bIsTrussPlankKBraceHipboardOrPanel() const
{
    return bIsAnyOf(0, kvtype::nBits({0, 1, 2, 3, 4, 5, 6, 7, 8})) || bIsFamily(3) || bIs(4, 2) || bIs(5, 2) ||
           bIsFamily(9);
}

bool CRTrussType::bIsTrussRafterOrCeiling() const
{
    return bIsFamily(0) || bIsAnyOf(5, kvtype::nBits({0, 1, 2, 13, 14}));
}

bool CRTrussType::bIsTrussOrLooseTimberNotValleyFlat() const
{
    return bIsAnyOf(0, kvtype::nBits({0, 1, 2, 3, 5, 6, 8})) || bIsFamily(5);
}

bool CRTrussType::bIsSteelBeamRidgeBoardOrSpandrel() const { return bIs(2, 1) || bIs(5, 4) || bIsFamily(7); }
bool CRTrussType::bIsCeilingOrPost() const { return bIsAnyOf(5, kvtype::nBits({1, 10, 14})); }

// Shares no variant with bIsRoofPlaneTimber; of the 21 in family 5, variants 10, 19 and 20 are in
// neither.
bool CRTrussType::bIsLevelTimber() const { return bIsAnyOf(5, kvtype::nBits({1, 3, 7, 8, 9, 12, 14, 15, 17})); }

bool CRTrussType::bIsRoofPlaneTimber() const
{
    return bIsAnyOf(5, kvtype::nBits({0, 2, 4, 5, 6, 11, 13, 16, 18}));
}

bool CRTrussType::bIsBeamOrNonRafterTimber() const
{
    return bIsFamily(2) || bIsAnyOf(5, kvtype::nBits({1, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18, 19, 20})) ||
           bIs(8, 0);
}

bool CRTrussType::bIsPurlinBinderTrimmerOrNoggin() const { return bIsAnyOf(5, kvtype::nBits({6, 7, 15, 16})); }
bool CRTrussType::bIsValleyMember() const { return bIs(0, 4) || bIs(5, 11) || bIs(5, 12); }

// Names the exclusions, so any other type passes, the unset (-1, -1) included. The same holds for
// the bIsNot predicates below.
bool CRTrussType::bIsLoadAreaMember() const
{
    return !(bIsFamily(1) || bIsFamily(3) || bIsFamily(4) || bIsFamily(6) || bIsFamily(9) || bIs(7, 0));
}

bool CRTrussType::bIsValleyDormerBeamOrNonTruss() const
{
    switch (m_nFamily)
    {
    case 0: return m_nVariant == 4 || m_nVariant == 6;
    case 2: return m_nVariant == 0 || m_nVariant == 1;
    case 1: case 3: case 5: case 6: case 7: case 8: case 9: return true;
    default: return false;
    }
}

bool CRTrussType::bNeverPassesLoads() const
{
    return bIs(0, 4) || bIsFamily(1) || bIsAnyOf(5, kvtype::nBits({10, 11, 12, 18, 19, 20})) || bIsFamily(6) ||
           bIsFamily(11);
}


bool CRTrussType::bIsNotHipOrHipCorner() const { return !bIsHipOrHipCorner(); }
bool CRTrussType::bIsNotValleyOrPlank() const { return !(bIs(0, 4) || bIsFamily(3)); }
bool CRTrussType::bIsNotValleyPlankOrWallPanel() const { return !(bIs(0, 4) || bIsFamily(3) || bIsFamily(9)); }
bool CRTrussType::bIsNotColumnBracingOrPost() const { return !(bIsFamily(1) || bIsFamily(4) || bIs(5, 10)); }

// Outside creation, family 0 passes whatever its variant. While creating, variants 1 and 5 need
// setting 142, and 2, 3 and 8 need setting 143; (2, 2) is refused outright. Families 1, 9 and 12
// are never designable.
bool CRTrussType::bIsDesignable(const CRCommon& common, bool bCreating) const
{
    switch (m_nFamily)
    {
    case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 11: return true;
    case 2: return !(bCreating && m_nVariant == 2);
    case 0: break;
    default: return false;
    }
    if (!bCreating)
        return true;
    switch (m_nVariant)
    {
    case 0: case 4: case 6: case 7: return true;
    case 1: case 5: return common.nGetInt(142) != 0;
    case 2: case 3: case 8: return common.nGetInt(143) != 0;
    // Reached only by a variant outside 0 to 8, so an unset -1 is refused.
    default: return m_nVariant >= 9;
    }
}

// Families 3, 6 and 9 are ruled out whatever the code. (5, 18) fails under either kind of code,
// while (5, 4) fails only under a UK one.
bool CRTrussType::bIsDesignedUnderCode(short nDesignCode) const
{
    if (bIsFamily(3) || bIsFamily(6) || bIsFamily(9))
        return false;
    if (!bIsUKCode(nDesignCode))
        return !bIs(5, 18);
    return !(bIs(0, 4) || bIs(2, 1) || bIsAnyOf(5, kvtype::nBits({4, 10, 11, 12, 18, 19, 20})) || bIsFamily(7) ||
             bIsFamily(11));
}

double CRTrussType::dGetOverlapThreshold() const { return bIs(5, 0) || bIs(5, 13) ? 0.25 : 0.75; }
