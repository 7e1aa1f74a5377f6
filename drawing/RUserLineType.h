// The project's table of dash patterns. Line-like objects name their
// pattern by the 0-based index of an entry.
#pragma once

#include "core/RObAr.h"
#include "core/RObject.h"

class CRUserLineType : public CRObject
{
    DECLARE_SERIAL(CRUserLineType)
public:
    CRUserLineType() : CRUserLineType(1, 20, 20, 0) {}
    CRUserLineType(int nKind, int nL1, int nL2, int nL3) : m_nL1(nL1), m_nL2(nL2), m_nL3(nL3), m_nKind(nKind) {}

    void Serialize(CArchive& ar) override;
    bool bEquals(const CRUserLineType& other) const
    {
        return m_nKind == other.m_nKind && m_nL1 == other.m_nL1 && m_nL2 == other.m_nL2 && m_nL3 == other.m_nL3;
    }

    int m_nL1;
    int m_nL2;
    int m_nL3;
    // 0 continuous, 1 dashed, 2 dash-dot, 3 dash-dot-dot, 4 dot, 5 small dot.
    int m_nKind;
};

// Owns its entries.
class CRLineTypeAr : public CRObAr
{
    DECLARE_SERIAL(CRLineTypeAr)
public:
    CRLineTypeAr() = default;
    ~CRLineTypeAr() override;
    CRLineTypeAr(const CRLineTypeAr&) = delete;
    CRLineTypeAr& operator=(const CRLineTypeAr&) = delete;

    void Serialize(CArchive& ar) override;
    void vDeleteAll();
    // This table's entries go; copies of the other's take their place.
    void vCopyFrom(const CRLineTypeAr& other);
    // The index of an equal entry, or of the new one appended.
    int nFindOrAdd(int nKind, int nL1, int nL2, int nL3);
    // The nine types projects older than the table receive.
    void vAddStandardTypes();
    CRUserLineType* pGetType(int nIndex) const;

protected:
    const CRuntimeClass* pGetElementClass() const override;
    bool bOwnsReadElements(const CArchive&) const override { return true; }
};

// The index of the entry of that base type and pattern in the list, a new
// entry appended when it has none.
inline int nFindOrAddUserLineType(CRLineTypeAr& aTypes, int nKind, int nL1, int nL2, int nL3)
{
    return aTypes.nFindOrAdd(nKind, nL1, nL2, nL3);
}
