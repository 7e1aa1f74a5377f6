#include "platform/win32/WinOle.h"

namespace kvOle {
// Apartments belong to threads: a worker that never entered one cannot use
// the components the loading thread activated.
thread_local int t_nApartmentCount = 0;
}

HRESULT OleInitialize(LPVOID pvReserved)
{
    if (pvReserved)
        return E_INVALIDARG;
    return kvOle::t_nApartmentCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (kvOle::t_nApartmentCount > 0)
        --kvOle::t_nApartmentCount;
}

int KvGetApartmentCount() { return kvOle::t_nApartmentCount; }

HRESULT KvCheckApartment() { return kvOle::t_nApartmentCount > 0 ? S_OK : CO_E_NOTINITIALIZED; }
