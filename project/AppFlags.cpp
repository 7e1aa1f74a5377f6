/*
 * Keeps the yes/no options in memory as bytes of 0 or 1, backed by a fixed table of section, key
 * and default. vLoad fills the bytes from the application INI and has to run before the getters
 * mean anything. Reads then touch memory only, while vSet and vToggle change the byte and write it
 * to the INI at once.
 */
#include "project/AppFlags.h"

#include <cstring>

#include "app/KapApp.h"
#include "runtime/Profile.h"

namespace kvappflags {
// A row's position is the flag's index, the same one m_abFlags uses, so moving a row changes what
// existing index callers get. nFlags must grow with the table.
const CRAppFlags::SDef aDefs[CRAppFlags::nFlags] = {
    {"Status", "DisableFilling", 0},
    {"Confirm", "Autofit", 1},
    {"Confirm", "Design", 1},
    {"Printer", "Color", 0},
    {"Settings", "PLM", 0},
    {"Settings", "PrintProd", 0},
    {"Settings", "ArchiveIncludeTmp", 1},
    {"Settings", "ArchiveDeleteOld", 0},
    {"Confirm", "Autonew", 1},
    {"InfoSettings", "HoverHighlightAll2", 1},
    {"InfoSettings", "FullAnimation", 1},
    {"Printer", "ShowWebRunner", 0},
    {"Settings", "DrawOnDimSave", 1},
    {"Settings", "DrawOnAutoNew", 1},
    {"Export", "CassettesIncludeDim", 0},
    {"Export", "CassettesIncludeDimCenterLine", 0},
    {"Export", "CassettesIncludeDimDeckingSize", 0},
    {"Export", "CassettesIncludeDimCassetteSize", 0},
    {"Export", "CassettesIncludeDimDiagonalContent", 0},
    {"Settings", "ToolbarColors", 0},
    {"Settings", "ShowDXFDialog", 0},
    {"Settings", "ConfirmMaterialInfoExport", 0},
    {"Settings", "HoistDesign2021", 1},
    {"Settings", "LiveDXFUpdate", 0},
    {"Settings", "Cache2D", 1},
};
} // namespace kvappflags

// Built on the first call with every flag off; the table's defaults apply only once vLoad has run.
CRAppFlags* CRAppFlags::pInstance()
{
    static CRAppFlags s_flags;
    return &s_flags;
}

const CRAppFlags::SDef* CRAppFlags::pGetDef(int i) { return &kvappflags::aDefs[i]; }

void CRAppFlags::vLoad()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (int i = 0; i < nFlags; ++i)
    {
        const SDef& def = kvappflags::aDefs[i];
        // Any value other than 0 in the INI counts as on.
        m_abFlags[i] = iGetProfileInt(def.pszSection, def.pszKey, def.nDefault, strIni) != 0 ? 1 : 0;
    }
}

bool CRAppFlags::bGet(int i) const { return m_abFlags[i] != 0; }

// Compares the key alone, with case and without its section, so keys must stay unique across
// sections.
bool CRAppFlags::bGet(const char* pszKey) const
{
    for (int i = 0; i < nFlags; ++i)
        if (std::strcmp(kvappflags::aDefs[i].pszKey, pszKey) == 0)
            return bGet(i);
    return false;
}

void CRAppFlags::vSet(int i, bool bValue)
{
    m_abFlags[i] = bValue ? 1 : 0;
    const SDef& def = kvappflags::aDefs[i];
    bWriteProfileInt(def.pszSection, def.pszKey, m_abFlags[i], CKapApp::strGetIniPath(TRUE));
}

void CRAppFlags::vToggle(int i) { vSet(i, !bGet(i)); }
