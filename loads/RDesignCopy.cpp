/*
 * Puts one design onto other trusses by overwriting their files on disk and then bringing the
 * trusses in memory into line with them. vPrepareTargets belongs before vCopyDesign, because it
 * removes files of the targets, and vFinish belongs after it, because it reads the design state
 * back. The source lists are taken once, in the constructor, while the caller hands the marks or
 * trusses to each step. Without a document each step returns at once.
 */
#include "loads/RDesignCopy.h"

#include "app/KapDoc.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussMarks.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

#include <cstdlib>

namespace kvdesigncopy
{
enum : int
{
    nUpdateDesignState = 128,
};

// Gives null for an entry that is not a CRTruss, so the loops over arrays passed in test the
// result before using it.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
} // namespace kvdesigncopy

CRDesignCopy::CRDesignCopy(CKapDoc* pDoc, const CString& strSourcePath, const CStringArray& aSourceNames,
                           const CStringArray& aSourceDataFiles)
    : m_pDoc(pDoc), m_strSourcePath(strSourcePath)
{
    m_aSourceNames.Copy(aSourceNames);
    m_aSourceDataFiles.Copy(aSourceDataFiles);
    if (m_aSourceNames.GetSize() > 0)
    {
        char szValue[64] = {};
        GetPrivateProfileString("Load", "CC", "", szValue, sizeof(szValue), m_aSourceNames[0]);
        m_dSourceSpacing = std::atof(szValue);
    }
}

void CRDesignCopy::vPrepareTargets(const CStringArray& aTargetMarks)
{
    using namespace kvdesigncopy;
    if (m_pDoc == nullptr)
        return;
    CRTrussAr& aAll = *m_pDoc->pGetAllTrussAr();
    for (INT_PTR m = 0; m < aTargetMarks.GetSize(); ++m)
    {
        CObArray aTrusses;
        vGetTrussesByMark(aAll, aTargetMarks[m], aTrusses);
        // The first truss speaks for its mark: when it has no design file the whole mark is
        // skipped and its other trusses are not reset either.
        CRTruss* pFirst = aTrusses.GetSize() > 0 ? pTrussAt(aTrusses, 0) : nullptr;
        if (pFirst == nullptr || !pFirst->bHasDesignFile())
            continue;
        // The design program's own design (.ZQP) stays: whether it is
        // replaced is asked when the source is copied over it.
        CStringArray aFiles;
        vGetZqiFilesOfMark(m_pDoc, pFirst, aFiles);
        vGetTmpFilesOfMark(m_pDoc, pFirst, aFiles);
        vRemoveFiles(aFiles);
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (CRTruss* pTruss = pTrussAt(aTrusses, i))
            {
                pTruss->vReadDesignState(m_pDoc);
                pTruss->vApplyDocumentDefaults(m_pDoc, true);
            }
    }
    // These refreshes run once, after the last mark, and also when every mark was skipped.
    if (CRDesignLinks* pLinks = m_pDoc->pGetDesignLinks())
        pLinks->vRebuild(m_pDoc);
    m_pDoc->vUpdateModel(nUpdateDesignState);
    if (CRZqpOrder* pOrder = m_pDoc->pGetZqpOrder())
        pOrder->vUpdate(m_pDoc);
}

void CRDesignCopy::vCopyDesign(bool bCopy, const CObArray& aTrusses)
{
    using namespace kvdesigncopy;
    if (!bCopy || m_pDoc == nullptr || m_aSourceNames.GetSize() == 0)
        return;
    CObArray aOnePerName;
    vGetOneTrussPerZqpName(aTrusses, aOnePerName);
    for (INT_PTR i = 0; i < aOnePerName.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aOnePerName, i);
        if (pTruss == nullptr)
            continue;
        const CString strTarget = pTruss->GetDesignFileName(m_pDoc);
        // FALSE lets CopyFile replace an existing target. The comparison ignores case, as Windows
        // file names do, and keeps the source from being copied onto itself when it is among the
        // targets.
        if (!strTarget.IsEmpty() && strTarget.CompareNoCase(m_aSourceNames[0]) != 0)
            CopyFile(m_aSourceNames[0], strTarget, FALSE);
        CStringArray aDataFiles;
        pTruss->vGetTempDataFiles(m_pDoc, aDataFiles);
        // Data files pair up by position and the shorter list ends the loop: with 3 target files
        // and 2 source files, the third target stays as it is.
        for (INT_PTR k = 0; k < aDataFiles.GetSize() && k < m_aSourceDataFiles.GetSize(); ++k)
            if (aDataFiles[k].CompareNoCase(m_aSourceDataFiles[k]) != 0)
                CopyFile(m_aSourceDataFiles[k], aDataFiles[k], FALSE);
    }
}

void CRDesignCopy::vFinish(const CObArray& aTrusses, bool bRewrite)
{
    using namespace kvdesigncopy;
    if (m_pDoc == nullptr)
        return;
    CObArray aWritten;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        pTruss->vReadDesignState(m_pDoc);
        if (!bRewrite)
            continue;
        // Has to follow the read above, which would otherwise bring the state of the files back
        // in.
        pTruss->vResetDesignState();
        // The design files belong to the mark: one writing serves its trusses.
        bool bDone = false;
        // For trusses marked T1, t1 and T2 the first and third write files; the second is only
        // read and reset. Null never enters aWritten, so the cast needs no test here.
        for (INT_PTR k = 0; k < aWritten.GetSize() && !bDone; ++k)
            bDone = pTrussAt(aWritten, k)->m_strMark.CompareNoCase(pTruss->m_strMark) == 0;
        if (bDone)
            continue;
        aWritten.Add(pTruss);
        if (CRDesignLinks* pLinks = m_pDoc->pGetDesignLinks())
            pLinks->vWriteDesignFiles(pTruss, m_pDoc, 1, 0, 0);
    }
}
