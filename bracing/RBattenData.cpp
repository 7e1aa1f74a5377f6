/*
 * Saves and loads the seven batten values and fills them with defaults for a covering kind. The
 * defaults come in layers: a common size from the document, then spacing values by kind, then a
 * fixed section that replaces the size where the table has a row for both design code and kind.
 */
#include "bracing/RBattenData.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "project/RCommon.h"
#include "trussdata/RDimensions.h"

IMPLEMENT_SERIAL(CRBattenData, CObject, 1)

namespace kvbattendata
{
constexpr int nFormatBattens = 430;
constexpr int nDimBattenWidth = 11;
constexpr int nCommonBattenHeight = 21;

// Sections (A width, A height, B width, B height) per design code and kind.
struct CRCodeSections
{
    std::initializer_list<int> anCodes;
    int nKind;
    double adSizes[4];
};
const CRCodeSections aCodeSections[] = {
    {{2, 104}, 1, {30, 48, 48, 30}}, {{2, 104}, 2, {73, 36, 73, 36}}, {{2, 104}, 3, {48, 30, 48, 30}},
    {{7, 101}, 1, {70, 70, 70, 45}}, {{7, 101}, 2, {70, 45, 70, 45}}, {{7, 101}, 3, {70, 45, 70, 45}},
    {{15}, 1, {38, 50, 38, 38}},     {{15}, 2, {50, 76, 50, 76}},     {{15}, 3, {38, 38, 38, 38}},
};
} // namespace kvbattendata

void CRBattenData::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr || pDoc->m_nFormatVersion < kvbattendata::nFormatBattens)
        return;
    // Reading and writing share this order, which is the file layout. The format check above holds
    // for both, so with older projects the fields keep what they had.
    for (double* p : {&dAWidth, &dAHeight, &dBWidth, &dBHeight, &dM1, &dM2, &dM3})
    {
        if (ar.IsStoring())
            ar << *p;
        else
            ar >> *p;
    }
}

void CRBattenData::vSetDefaults(int nKind, CKapDoc* pDoc)
{
    using namespace kvbattendata;
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const double dHeight = pDoc->pGetCommon()->dGetReal(nCommonBattenHeight);
    double dWidth = pDoc->pGetDimensions()->nGetDim(nDimBattenWidth);
    // A width of zero gives a square section, such as 36 by 36 for a height of 36.
    if (dWidth == 0.0)
        dWidth = dHeight;
    dAWidth = dBWidth = dWidth;
    dAHeight = dBHeight = dHeight;
    dM1 = 0.0;
    dM2 = -1.0;
    dM3 = 0.0;
    if (nKind == BATTEN_CONCRETE_TILES)
    {
        dM2 = 340.0;
        dM3 = 25.0;
    }
    else if (nKind == BATTEN_METAL_SHEETS)
        dM3 = 100.0;
    // Code 104 with kind 1 gives A 30 by 48 and B 48 by 30; a combination without a row keeps the
    // size set above.
    for (const CRCodeSections& sections : aCodeSections)
    {
        if (sections.nKind != nKind)
            continue;
        for (int nCode : sections.anCodes)
            if (nCode == pDoc->eDesignCode)
            {
                dAWidth = sections.adSizes[0];
                dAHeight = sections.adSizes[1];
                dBWidth = sections.adSizes[2];
                dBHeight = sections.adSizes[3];
                return;
            }
    }
}
