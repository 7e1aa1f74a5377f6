// Type numbers of the model's object kinds, found by run-time class name. The
// numbers are part of the project file (roof planes are stored under theirs),
// so they never change.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CObject;

struct CRObjectTypeEntry
{
    CString m_strClassName;
    WORD m_nTypeID;
};

constexpr int g_nObjectTypeCount = 93;

// Filled before the entry point (in the start-up order of
// runtime/StaticInit.h), read-only afterwards.
typedef CRObjectTypeEntry CRObjectTypeTable[g_nObjectTypeCount];
CRObjectTypeTable& rGetObjectTypes();
#define g_aObjectTypes (rGetObjectTypes())

// The number of the first entry naming the object's run-time class; 0 for
// null objects and unlisted classes.
WORD nGetObjectTypeID(const CObject* pObject);

