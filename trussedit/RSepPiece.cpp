#include "trussedit/RSepPiece.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "runtime/Profile.h"
#include "trussedit/RPieceAr.h"

IMPLEMENT_SERIAL(CRSepPiece, CObject, 1)

namespace kvseppiece
{
// Files before these versions had no gross length and no production set.
constexpr short nGrossLengthAfter = 145;
constexpr short nProductionSetSince = 355;
// "No. pieces * no. roofs" and the number of roofs.
constexpr int nPiecesTimesRoofs = 175;
constexpr int nRoofCount = 155;

enum : UINT
{
    IDS_PIECE_SECTION = 64149,
    IDS_KEY_MARK = 64151,
    IDS_KEY_TYPE = 63148,
    IDS_KEY_COUNT = 63147,
    IDS_KEY_THICK = 63144,
    IDS_KEY_DEPTH = 63145,
    IDS_KEY_LENGTH = 62707,
    IDS_KEY_GROSS = 64156,
    IDS_KEY_GRADE = 63146,
    IDS_PIECES_SECTION = 64150,
};

short nPieceFormatOf(CArchive& ar)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(ar.m_pDocument);
    return pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
}

CString strPieceKey(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

CString strPieceNumber(LPCTSTR pszFormat, double d)
{
    CString s;
    s.Format(pszFormat, d);
    return s;
}

CString strPieceNumber(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}
} // namespace kvseppiece

using namespace kvseppiece;

void CRSepPiece::Serialize(CArchive& ar)
{
    const short v = nPieceFormatOf(ar);
    if (ar.IsStoring())
    {
        ar << m_strMark << m_nMemberKind << m_nQuantity << m_dWidth << m_dHeight << m_dLength << m_strGrade
           << m_dGrossLength;
        if (v >= nProductionSetSince)
            ar << m_nProductionSet;
        return;
    }
    ar >> m_strMark >> m_nMemberKind >> m_nQuantity >> m_dWidth >> m_dHeight >> m_dLength >> m_strGrade;
    if (v > nGrossLengthAfter)
        ar >> m_dGrossLength;
    else
        m_dGrossLength = m_dLength;
    if (v >= nProductionSetSince)
        ar >> m_nProductionSet;
}

void CRSepPiece::vWriteIni(CKapDoc* pDoc, LPCTSTR pszSection, LPCTSTR pszFile) const
{
    if (pDoc == nullptr)
        return;
    const int nRoofs = pDoc->nGetCommonInt(nPiecesTimesRoofs) != 0 ? pDoc->nGetCommonInt(nRoofCount) : 1;
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_MARK), m_strMark, pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_TYPE), strPieceNumber(m_nMemberKind + 1), pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_COUNT), strPieceNumber(m_nQuantity * nRoofs), pszFile);
    bWriteProfileString(pszSection, "SplitProd", strPieceNumber(m_nProductionSet), pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_THICK), strPieceNumber("%f", m_dWidth), pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_DEPTH), strPieceNumber("%f", m_dHeight), pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_LENGTH), strPieceNumber("%f", m_dLength), pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_GROSS), strPieceNumber("%f", m_dGrossLength), pszFile);
    bWriteProfileString(pszSection, strPieceKey(IDS_KEY_GRADE), m_strGrade, pszFile);
}

void CRPieceAr::vWriteIni(CKapDoc* pDoc, LPCTSTR pszFile, int nProductionSet) const
{
    if (pDoc == nullptr)
        return;
    int nWritten = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CRSepPiece* pPiece = pGetAt(i);
        if (pPiece == nullptr || (nProductionSet > 0 && pPiece->m_nProductionSet != nProductionSet))
            continue;
        CString strSection;
        strSection.Format(strPieceKey(IDS_PIECE_SECTION), ++nWritten);
        pPiece->vWriteIni(pDoc, strSection, pszFile);
    }
    bWriteProfileString(strPieceKey(IDS_PIECES_SECTION), strPieceKey(IDS_KEY_COUNT), strPieceNumber(nWritten), pszFile);
}
