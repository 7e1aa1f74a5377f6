#include "floor/CassetteUpdateScope.h"

#include "app/KapDoc.h"
#include "mainframe/CassetteChoiceRecords.h"

namespace kvcassettescope
{
int g_nOpenScopes = 0;
} // namespace kvcassettescope

CCassetteUpdateScope::CCassetteUpdateScope()
{
    vTakeCassetteChoice(0);
    ++kvcassettescope::g_nOpenScopes;
    CKapDoc::vSetCassetteUpdate(true);
}

CCassetteUpdateScope::~CCassetteUpdateScope()
{
    vReleaseCassetteChoice(0);
    // A scope inside another leaves the update on for the outer one.
    if (--kvcassettescope::g_nOpenScopes <= 0)
    {
        kvcassettescope::g_nOpenScopes = 0;
        CKapDoc::vSetCassetteUpdate(false);
    }
}
