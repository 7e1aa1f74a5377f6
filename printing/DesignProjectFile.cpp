/*
 * Locates the design project file and either hands it to the piece array for writing or sets the
 * piece count there to zero.
 */
#include "printing/DesignProjectFile.h"

#include "app/KapDoc.h"
#include "printing/PathHelpers.h"
#include "runtime/Profile.h"
#include "trussedit/RPieceAr.h"

CString strGetDesignProjectFile(const CKapDoc* pDoc)
{
    return pDoc != nullptr ? strCombinePath(pDoc->strGetDesignFolder(), "general.zqi") : CString();
}

void vWritePiecesToDesign(CKapDoc* pDoc, bool bHasPieces)
{
    enum : UINT { IDS_PIECES_SECTION = 64150, IDS_COUNT_KEY = 63147 };
    // Returning here keeps the piece array from being fetched through a null document and the
    // count from being written to an empty path.
    if (pDoc == nullptr)
        return;
    const CString strFile = strGetDesignProjectFile(pDoc);
    if (bHasPieces) {
        pDoc->pGetPieceAr()->vWriteIni(pDoc, strFile, 0);
        return;
    }
    CString strSection, strKey;
    strSection.LoadString(IDS_PIECES_SECTION);
    strKey.LoadString(IDS_COUNT_KEY);
    bWriteProfileString(strSection, strKey, "0", strFile);
}
