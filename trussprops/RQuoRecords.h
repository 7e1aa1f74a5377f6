// The project's quotation lines: roof lines that price a quantity taken
// from the model, and the saved rows of the truss quotation grid.
#pragma once

#include "core/RObject.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CArchive;
class CRObAr;
class CStringArray;
class CWordArray;

// The project keeps its roof lines in a plain object array of CRQuoRoof.
using CRQuoRoofAr = CRObAr;
using CRQuoTrussAr = CRObAr;

// The kinds of quotation lines: which quantity of the model a roof line
// prices. Kind 22, user-defined, is stored as -1.
enum EQuoKind : short
{
    QUO_NONE = 0,
    QUO_RIDGE = 1,
    QUO_EAVES = 2,
    QUO_ROOF_SURFACE = 3,
    QUO_BARGEBOARD = 4,
    QUO_HIP_RIDGE = 5,
    QUO_VALLEY = 6,
    QUO_BRACING = 7,
    QUO_STEEL_BRACING = 8,
    QUO_CEILING_SURFACE = 9,
    QUO_STRONGBACK_BRIDGING = 10,
    QUO_PLASTIC_SHOE = 11,
    QUO_RESTRAINT_STRAP_NUMBER = 12,
    QUO_RESTRAINT_STRAP_LENGTH = 13,
    QUO_RESTRAINT_STRAP_NOGGIN = 14,
    QUO_ROOF_SURFACE_REDUCED = 15,
    QUO_CEILING_SURFACE_REDUCED = 16,
    QUO_AGAINST_PARAPET = 17,
    QUO_PLYWOOD_BRACING = 18,
    QUO_PST_RESTRAINT_STRAP = 19,
    QUO_PFS_RESTRAINT_STRAP = 20,
    QUO_DECKING_AREA = 21,
    QUO_USER_DEFINED = 22,
};

constexpr int nGetMaxQuoKind() { return QUO_USER_DEFINED; }

class CRQuoRoof : public CObject
{
    DECLARE_SERIAL(CRQuoRoof)
public:
    CRQuoRoof() = default;
    CRQuoRoof(const CRQuoRoof& other) : CObject() { *this = other; }
    CRQuoRoof& operator=(const CRQuoRoof& other);
    void Serialize(CArchive& ar) override;

    // -1 and anything above 22 read as 22.
    int nGetKind() const;
    void vSetKind(int nKind);
    // Kept only for a user-defined line.
    void vSetUserUnit(const CString& strUnit);
    CString GetUnitText() const;
    // The model's quantity of the kind times the number of roofs; empty
    // without a project or for a kind that takes none.
    CString GetQuantityText(int nKind) const;
    CString GetAdjustedQuantityText() const;
    double dGetPrice() const;
    // The line's adjustment applied to a quantity of the whole job: an
    // addition is stored per roof and counts once for every roof.
    double dApplyAdjustment(double dQuantity) const;
    // The line's price before profit.
    double dGetTotal() const { return dGetPrice(); }
    // The names the lists use.
    CString strGetUnit() const { return GetUnitText(); }
    CString strGetQuantityText() const { return GetAdjustedQuantityText(); }
    // Per strap name of the outside catalogue, how many braces carry it;
    // false when the catalogue cannot be had.
    static bool bGetStrapCounts(CStringArray& aNames, CWordArray& aCounts);

    short m_nKind = -1;
    CString m_strDescription;
    CString m_strAdjustment;
    CString m_strUserUnit;
    double m_dUnitPrice = 0.0;
    double m_dFactorA = 0.0;
    double m_dFactorB = 0.0;
    double m_dValueD = 0.0;

private:
    double dGetAdjustedQuantity() const;
};

class CRQuoTruss : public CRObject
{
    DECLARE_SERIAL(CRQuoTruss)
public:
    CRQuoTruss() = default;
    CRQuoTruss(const CString& strMark, double d1, double d2, double d3, double d4, double d5, double d6, double d7,
               double d8, double d9, double d10);
    void Serialize(CArchive& ar) override;

    CString m_strMark;
    // Values 1 to 10; index 0 unused.
    double m_adValue[11] = {};
};

// A roof line's adjustment applied to a quantity: "*" with a factor scales
// it, any other text is added.
double dApplyQuoAdjustment(double dQuantity, const CString& strAdjustment);

// The 23 kind names in kind order.
void vGetQuoKindNames(CStringArray& aNames);
void vGetQuoKindOrder(CArray<int, int>& aOrder);
// The picture of a roof-line kind; 0 for none.
int nGetQuoKindBitmapID(int nKind);
int nCountBracesOfType(short nType);
// The same names the roof-quantity list gives its lines.
inline void vGetQuoRoofKindNames(CStringArray& aNames) { vGetQuoKindNames(aNames); }
