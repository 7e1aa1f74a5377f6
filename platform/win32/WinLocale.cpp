#include "platform/win32/WinLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/WinError.h"

namespace kvlocale
{
// The host's numeric and date conventions of the user's environment, read
// once without changing the process's own (C) locale.
std::map<LCTYPE, std::string> readHostItems()
{
    std::map<LCTYPE, std::string> items = {
        { LOCALE_SDECIMAL, "." }, { LOCALE_STHOUSAND, "," }, { LOCALE_SLIST, "," },
        { LOCALE_SSHORTDATE, "yyyy-MM-dd" }, { LOCALE_SLONGDATE, "d MMMM yyyy" } };
    locale_t loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "", (locale_t)0);
    if (!loc)
        return items;
    const char* pszDecimal = nl_langinfo_l(RADIXCHAR, loc);
    if (pszDecimal && *pszDecimal)
        items[LOCALE_SDECIMAL] = pszDecimal;
    const char* pszThousands = nl_langinfo_l(THOUSEP, loc);
    if (pszThousands)
        items[LOCALE_STHOUSAND] = pszThousands;
    items[LOCALE_SLIST] = items[LOCALE_SDECIMAL] == "," ? ";" : ",";
    if (const char* pszDate = nl_langinfo_l(D_FMT, loc)) {
        std::string strDate;
        for (const char* p = pszDate; *p; ++p) {
            if (*p != '%' || !p[1]) {
                strDate += *p;
                continue;
            }
            switch (*++p) {
            case 'd': strDate += "dd"; break;
            case 'e': strDate += "d"; break;
            case 'm': strDate += "MM"; break;
            case 'y': strDate += "yy"; break;
            case 'Y': strDate += "yyyy"; break;
            case 'F': strDate += "yyyy-MM-dd"; break;
            case 'D': strDate += "MM/dd/yy"; break;
            default: strDate.clear(); p = pszDate + std::strlen(pszDate) - 1; break;
            }
        }
        if (!strDate.empty())
            items[LOCALE_SSHORTDATE] = strDate;
    }
    freelocale(loc);
    return items;
}

struct SState {
    std::mutex lock;
    bool bRead = false;
    std::map<LCTYPE, std::string> items;
};

SState& state()
{
    static SState s;
    return s;
}

bool knownLocale(LCID id) { return id == LOCALE_USER_DEFAULT || id == LOCALE_SYSTEM_DEFAULT || id == 0; }
}

int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData)
{
    kvlocale::SState& s = kvlocale::state();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.bRead) {
        s.items = kvlocale::readHostItems();
        s.bRead = true;
    }
    auto it = s.items.find(LCType);
    if (!kvlocale::knownLocale(Locale) || it == s.items.end() || cchData < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int nNeeded = int(it->second.size()) + 1;
    if (cchData == 0)
        return nNeeded;
    if (!lpLCData || cchData < nNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpLCData, it->second.c_str(), size_t(nNeeded));
    return nNeeded;
}

BOOL SetLocaleInfoA(LCID Locale, LCTYPE LCType, LPCSTR lpLCData)
{
    kvlocale::SState& s = kvlocale::state();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.bRead) {
        s.items = kvlocale::readHostItems();
        s.bRead = true;
    }
    auto it = s.items.find(LCType);
    if (Locale != LOCALE_USER_DEFAULT || it == s.items.end() || !lpLCData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    it->second = lpLCData;
    return TRUE;
}

const char* KvNumberDecimalPoint() { return nl_langinfo(RADIXCHAR); }
