// The member type of a framed element: a family (trusses, column, beams,
// plank, bracing, loose timber ...) and a variant within it. The rest of the
// program asks these predicates instead of comparing numbers, so a new
// variant changes one place.
#pragma once

class CRCommon;
class CRTruss;

// Number of variants of a family; 0 outside the families 0 to 12.
int nGetFamilyVariantCount(int nFamily);
// The flat index of the type catalogue (families in order, variants in
// order); -1 for a pair outside the list. The reverse lookup leaves the
// pair undefined for an index outside 0 to 49.
int nGetFlatTypeIndex(int nFamily, int nVariant);
bool bGetTypeOfFlatIndex(int nIndex, short& nFamily, short& nVariant);

class CRTrussType
{
public:
    CRTrussType() = default;
    CRTrussType(short nFamily, short nVariant) : m_nFamily(nFamily), m_nVariant(nVariant) {}
    explicit CRTrussType(const CRTruss& truss);
    CRTrussType& operator=(const CRTruss& truss);

    bool operator==(const CRTrussType& other) const
    {
        return m_nFamily == other.m_nFamily && m_nVariant == other.m_nVariant;
    }
    bool operator!=(const CRTrussType& other) const { return !(*this == other); }

    bool bIsBinder() const;
    bool bIsCollar() const;
    bool bIsFloorJoist() const;
    bool bIsHip() const;
    bool bIsHipOrHipCorner() const;
    bool bIsHipMonoOrPlatedFrame() const;
    bool bIsDiagonalHipOrHipboard() const;
    bool bIsHipDiagonalGroup() const;
    bool bIsHipEnd() const;
    bool bIsHipGroup() const;
    bool bIsHipEndOrValley() const;
    bool bIsHipEndOrLooseTimber() const;
    bool bIsMainOrValley() const;
    bool bIsMainOrHip() const;
    bool bIsMainDormerOrFlat() const;
    bool bIsMainHipOrDiagGroup() const;
    bool bIsStdTrussOrSpandrel() const;
    bool bIsStdTrussHipEndOrSpandrel() const;
    bool bIsStdTrussFloorJoistOrMetalWeb() const;
    bool bIsStdTrussHipEndOrFloorMember() const;
    bool bIsHipGroupFloorJoistOrMetalWeb() const;
    bool bIsDiagonalHipHipboardOrRidgeBoard() const;
    bool bIsDiagGroupOrRafter() const;
    bool bIsTrussPlankKBraceHipboardOrPanel() const;
    bool bIsTrussRafterOrCeiling() const;
    bool bIsTrussOrLooseTimberNotValleyFlat() const;
    bool bIsSteelBeamRidgeBoardOrSpandrel() const;
    bool bIsCeilingOrPost() const;
    bool bIsLevelTimber() const;
    bool bIsRoofPlaneTimber() const;
    bool bIsBeamOrNonRafterTimber() const;
    bool bIsPurlinBinderTrimmerOrNoggin() const;
    bool bIsValleyMember() const;
    bool bIsLoadAreaMember() const;
    bool bIsValleyDormerBeamOrNonTruss() const;
    bool bCanPassLoads() const { return !bNeverPassesLoads(); }
    bool bNeverPassesLoads() const;
    bool bIsNotHipOrHipCorner() const;
    bool bIsNotValleyOrPlank() const;
    bool bIsNotValleyPlankOrWallPanel() const;
    bool bIsNotColumnBracingOrPost() const;
    // Whether the design program designs the type. Creating keeps back the
    // hip families unless the project allows them (16-bit settings 142 and
    // 143).
    bool bIsDesignable(const CRCommon& common, bool bCreating) const;
    bool bIsDesignedUnderCode(short nDesignCode) const;
    double dGetOverlapThreshold() const;

    short m_nFamily = -1;
    short m_nVariant = -1;

private:
    bool bIs(int nFamily, int nVariant) const { return m_nFamily == nFamily && m_nVariant == nVariant; }
    bool bIsFamily(int nFamily) const { return m_nFamily == nFamily; }
    // Whether the variant of the family is one of the list.
    bool bIsAnyOf(int nFamily, unsigned long long nVariantBits) const;
    bool bIsStandardTruss() const;
    bool bIsHipEndTruss() const;
    bool bIsDiagonalGroup() const;
};
