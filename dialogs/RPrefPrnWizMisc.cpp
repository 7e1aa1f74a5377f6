/*
 * Loads two edits from the INI section Viewer when the page opens and writes them back on OK,
 * through the shared helpers.
 */
#include "dialogs/RPrefPrnWizMisc.h"

#include "dialogs/RPrefPageKeys.h"
#include "platform/afx/ui/AfxWin.h"

#include <iterator>

namespace {

// The third column is the default handed to the load for a key without a value.
const SPrefEditKey g_aViewerEdits[] = {
    {1238, "OutputPath", "%p"},
    {2102, "OutputFile", "%f"},
};

} // namespace

IMPLEMENT_DYNAMIC(CRPrefPrnWizMisc, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefPrnWizMisc, CRPropPage)
    ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CRPrefPrnWizMisc::CRPrefPrnWizMisc() : CRPropPage(3104) {}

BOOL CRPrefPrnWizMisc::OnInitDialog()
{
    vLoadPrefEdits(this, "Viewer", g_aViewerEdits, int(std::size(g_aViewerEdits)));
    return FALSE;
}

void CRPrefPrnWizMisc::OnOK()
{
    vStorePrefEdits(this, "Viewer", g_aViewerEdits, int(std::size(g_aViewerEdits)));
    CRPropPage::OnOK();
}
