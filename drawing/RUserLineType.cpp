/*
 * Keeps the table of dash patterns free of equal entries when they are added through nFindOrAdd,
 * and moves it to and from project archives. Other objects refer to entries by index, so the order
 * has to survive storing and copying. The table allocates its entries itself and deletes them in
 * vDeleteAll, which the destructor, the copy and the load all go through.
 */
#include "drawing/RUserLineType.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"

IMPLEMENT_SERIAL(CRUserLineType, CObject, 1)
IMPLEMENT_SERIAL(CRLineTypeAr, CRObAr, 1)

namespace
{
constexpr int nLineTypeTableFormat = 240;
}

void CRUserLineType::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nL1 << m_nL2 << m_nL3 << m_nKind;
    else
        ar >> m_nL1 >> m_nL2 >> m_nL3 >> m_nKind;
}

CRLineTypeAr::~CRLineTypeAr() { vDeleteAll(); }

void CRLineTypeAr::vDeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CRLineTypeAr::vCopyFrom(const CRLineTypeAr& other)
{
    // Without this test a copy onto itself would delete the entries it is about to read.
    if (&other == this)
        return;
    vDeleteAll();
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        if (const CRUserLineType* p = other.pGetType(int(i)))
            Add(new CRUserLineType(p->m_nKind, p->m_nL1, p->m_nL2, p->m_nL3));
}

CRUserLineType* CRLineTypeAr::pGetType(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return nullptr;
    return static_cast<CRUserLineType*>(GetAt(nIndex));
}

int CRLineTypeAr::nFindOrAdd(int nKind, int nL1, int nL2, int nL3)
{
    const CRUserLineType candidate(nKind, nL1, nL2, nL3);
    for (int i = 0; i < (int)GetSize(); ++i)
        if (pGetType(i) != nullptr && pGetType(i)->bEquals(candidate))
            return i;
    return (int)Add(new CRUserLineType(nKind, nL1, nL2, nL3));
}

void CRLineTypeAr::vAddStandardTypes()
{
    // In an empty table these rows take the indexes 0 to 8, so 30/90 dashed becomes entry 4; a row
    // already present is not added again.
    static const int aStandard[9][4] = {{0, 200, 0, 0},    {1, 200, 200, 0}, {2, 200, 200, 50},
                                        {3, 200, 200, 50}, {1, 30, 90, 0},   {1, 30, 210, 0},
                                        {1, 100, 100, 0},  {2, 100, 100, 25}, {3, 100, 100, 25}};
    for (const auto& a : aStandard)
        nFindOrAdd(a[0], a[1], a[2], a[3]);
}

void CRLineTypeAr::Serialize(CArchive& ar)
{
    if (!ar.IsStoring())
    {
        CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
        if (pDoc != nullptr && pDoc->m_nFormatVersion < nLineTypeTableFormat)
        {
            // Archives below format 240 get the standard types and nothing is read from them here,
            // so the stream stays where it was.
            vAddStandardTypes();
            return;
        }
        vDeleteAll();
    }
    CRObAr::Serialize(ar);
}

const CRuntimeClass* CRLineTypeAr::pGetElementClass() const { return RUNTIME_CLASS(CRUserLineType); }
