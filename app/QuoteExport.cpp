// The quotation data brought up to date when a project is saved.
#include "app/KapDoc.h"

#include "designlink/TrussMarks.h"
#include "dialogs/RQuoteTracker.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "printing/RQuoteExport.h"
#include "trussedit/RPieceAr.h"
#include "truss/Truss.h"

namespace kvquoteexport
{
constexpr UINT IDS_UPDATE_QUOTE = 64724;
constexpr int nPlatingCheckCode = 15;
constexpr int nNoPlateType = -99;

bool bNeedsPlating(const CString& strMark)
{
    return strMark.Left(1) == "T" || strMark.Left(1) == "V" || strMark.Left(2) == "GT";
}
} // namespace kvquoteexport

void CKapDoc::vAutoExportQuote()
{
    using namespace kvquoteexport;
    CObArray aDesigned;
    vGetQuotedTrusses(this, aDesigned);

    CRQuoteTracker* pTracker = pGetQuantityChanges();
    CStringArray aChanged;
    pTracker->vGetChanged(aDesigned, aChanged);
    if (aChanged.GetSize() > 0 && AfxMessageBox(IDS_UPDATE_QUOTE, MB_YESNO | MB_ICONQUESTION) == IDYES)
    {
        pTracker->vUpdate(aChanged);
        pTracker->vRecordAll(*pGetAllTrussAr());
    }
    {
        // The quantities come from the active project; a save of another
        // project (closing all) must write that project's file.
        CForcedDocScope forced(this);
        CRQuoteExport().vWrite(aDesigned);
    }
    vWritePiecesToDesign(this, pGetPieceAr()->GetSize() > 0);

    const CKapDoc* pActive = pGetActiveDoc();
    if (pActive == nullptr || pActive->eDesignCode != nPlatingCheckCode)
        return;
    CObArray aWithoutGroup, aWithGroup;
    vSplitByGroup(*pGetAllTrussAr(), aWithoutGroup, aWithGroup);
    CStringArray aMarks;
    vGetTrussMarks(aWithoutGroup, aMarks);
    const CString strFolder = strGetDirWithSlash(GetPathName());
    CString strList = "Plating information is missing for the following trusses:\n";
    bool bListed = false;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        if (!bNeedsPlating(aMarks[i]))
            continue;
        const CString strFile = strFolder + "tmp\\" + aMarks[i] + ".zqi";
        if (int(GetPrivateProfileInt("PLATE_1", "Type", nNoPlateType, strFile)) != nNoPlateType)
            continue;
        CString strNext;
        strNext.Format("%s%s\n", (LPCTSTR)strList, (LPCTSTR)aMarks[i]);
        strList = strNext;
        bListed = true;
    }
    if (bListed)
        AfxMessageBox(strList, MB_OK);
}
