/*
 * Keeps strap records by name in one list that lives as long as the process and that all the
 * functions here share; lookups scan it from the front.
 */
#include "platform/brelutils/VantorStraps.h"

#include "platform/afx/AfxColl.h"

#include <utility>
#include <vector>

namespace
{
// In the catalogue's own order.
std::vector<std::pair<CString, CRestraintStrapsSettings>>& aStraps()
{
    // Built on the first call, so registering works even while other static objects are still
    // being set up.
    static std::vector<std::pair<CString, CRestraintStrapsSettings>> a;
    return a;
}
} // namespace

namespace VantorLink
{

bool GetAllStrapNames(CStringArray& aNames)
{
    if (aStraps().empty())
        return false;
    for (const auto& strap : aStraps())
        aNames.Add(strap.first);
    return true;
}

bool GetRestraintStrapSetting(const CString& strName, CRestraintStrapsSettings& settings, int nVariant)
{
    (void)nVariant;
    for (const auto& strap : aStraps())
        if (strap.first == strName)
        {
            settings = strap.second;
            return true;
        }
    return false;
}

// A known name gets its record replaced in place, so names stay unique and keep their order.
void vRegisterStrap(const CString& strName, const CRestraintStrapsSettings& settings)
{
    for (auto& strap : aStraps())
        if (strap.first == strName)
        {
            strap.second = settings;
            return;
        }
    aStraps().emplace_back(strName, settings);
}

void vClearStraps() { aStraps().clear(); }

} // namespace VantorLink
