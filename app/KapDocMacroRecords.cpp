// The values the wall-macro, roof-surface-macro and truss-macro dialogs
// remember per project: stored with the project settings, and forgotten
// when the document is emptied.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "trussedit/RTrussMacroDlg.h"
#include "walls/RWallMacroDlg.h"

void CKapDoc::vSerializeMacroRecords(CArchive& ar)
{
    CRWallMacroDlg wallMacros;
    wallMacros.Serialize(ar);
    CRPlaneMacroDlg planeMacros;
    planeMacros.Serialize(ar);
    CRTrussMacroDlg trussMacros;
    trussMacros.vSerializeRecord(ar, m_pProjectData != nullptr && m_pProjectData->m_bViewerWritten != 0);
}

void CKapDoc::vResetMacroRecords()
{
    CForcedDocScope forced(this);
    CRWallMacroDlg::vResetDefaults(this);
    CRPlaneMacroDlg::vResetAllDimensions(this);
    CRTrussMacroDlg::vCreateDefaults(this);
}
