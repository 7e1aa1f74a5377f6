// A design name that a plan truss and a truss-list truss both use would make
// them share one design file; the truss-list trusses take a new name.
#include "app/KapDoc.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "truss/Truss.h"
#include "trussedit/MarkText.h"
#include "trussedit/RDesignLinks.h"

namespace kvmarkclash
{
constexpr UINT nIdsMarkClash = 60594;

bool bNameInUse(CKapDoc& doc, const CString& strName)
{
    for (const CObArray* pArray : {static_cast<const CObArray*>(doc.pGetTrussAr()), static_cast<const CObArray*>(doc.pGetBasicTrussAr())})
        for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pArray->GetAt(i)))
                if (pTruss->m_strMark.CompareNoCase(strName) == 0 ||
                    doc.pGetDesignLinks()->strGetDesignName(*pTruss).CompareNoCase(strName) == 0)
                    return true;
    return false;
}

bool bUsedOnPlan(CKapDoc& doc, const CString& strName)
{
    const CRTrussAr& aPlan = *doc.pGetTrussAr();
    for (INT_PTR i = 0; i < aPlan.GetSize(); ++i)
        if (CRTruss* pTruss = aPlan.pGetTruss(i))
            if (doc.pGetDesignLinks()->strGetDesignName(*pTruss).CompareNoCase(strName) == 0)
                return true;
    return false;
}

// The design so far stays with the renamed trusses: the shared files are
// copied to the new name, never over a file that is there already.
void vCopyDesignFile(const CString& strFrom, const CString& strTo)
{
    if (!strFrom.IsEmpty() && !strTo.IsEmpty() && PathFileExists(strFrom) && !PathFileExists(strTo))
        CopyFileA(strFrom, strTo, TRUE);
}
} // namespace kvmarkclash

void CKapDoc::vResolvePlanListMarkClashes()
{
    using namespace kvmarkclash;
    if (m_aTrusses.GetSize() == 0 || m_aBasicTrusses.GetSize() == 0)
        return;
    for (INT_PTR i = 0; i < m_aBasicTrusses.GetSize(); ++i)
    {
        auto* pListTruss = dynamic_cast<CRTruss*>(m_aBasicTrusses.GetAt(i));
        if (pListTruss == nullptr)
            continue;
        const CString strOld = pGetDesignLinks()->strGetDesignName(*pListTruss);
        if (strOld.IsEmpty() || !bUsedOnPlan(*this, strOld))
            continue;
        CString strNew = strOld;
        bool bFree = false;
        for (int nTries = 0; nTries < 10000 && !bFree; ++nTries)
        {
            const CString strNext = strOffsetMark(strNew, 1);
            if (strNext.IsEmpty() || strNext == strNew)
                break;
            strNew = strNext;
            bFree = !bNameInUse(*this, strNew);
        }
        if (!bFree)
            continue;
        vCopyDesignFile(strGetZqiPath(strOld), strGetZqiPath(strNew));
        const CString strOldMarkFile = pListTruss->GetDesignFilePath(this);
        // Every truss-list truss of the name moves with it, so they keep one design.
        for (INT_PTR k = i; k < m_aBasicTrusses.GetSize(); ++k)
        {
            auto* pSame = dynamic_cast<CRTruss*>(m_aBasicTrusses.GetAt(k));
            if (pSame == nullptr || pGetDesignLinks()->strGetDesignName(*pSame).CompareNoCase(strOld) != 0)
                continue;
            if (pSame->m_strMark.CompareNoCase(strOld) == 0)
                pSame->m_strMark = strNew;
            if (!pSame->m_strDesignName.IsEmpty())
                pSame->m_strDesignName = strNew;
        }
        vCopyDesignFile(strOldMarkFile, pListTruss->GetDesignFilePath(this));
        pGetDesignLinks()->vRebuild(this);
        CString strFormat, strText;
        strFormat.LoadString(nIdsMarkClash);
        strText.Format(strFormat, (LPCTSTR)strOld, (LPCTSTR)strNew);
        AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
    }
}
