// The quotation export file "quote.zqi" in the project's tmp folder: the
// quantities the outside quotation tools read — marks and counts by group and
// layer, job texts, roof-line quantities, bracing pieces, walls, metalwork,
// valley sets, decking, cassettes and gable restraint brackets.
#pragma once

#include "platform/afx/AfxString.h"
#include "trussprops/RQuoRecords.h"

class CKapDoc;
class CObArray;

class CRQuoteExport
{
public:
    // Without lines the document's stored roof lines are written.
    explicit CRQuoteExport(CRQuoRoofAr* pLines = nullptr);

    // Writes the file for the trusses the caller chose, over the active
    // document.
    void vWrite(const CObArray& aTrusses);

    // Where the file goes: the project folder's "tmp\quote.zqi".
    static CString strGetPath(const CKapDoc* pDoc);

private:
    CRQuoRoofAr* m_pLines = nullptr;
    bool m_bUseLines = false;
};
