// The document tests' stand-ins for objects of a given model type: the type
// number follows the run-time class name, so a stand-in answers the number
// of the class whose name it carries.
#pragma once

#include <string>

#include "platform/afx/AfxObject.h"
#include "runtime/ClassNames.h"

struct CTypedProbeClass
{
    explicit CTypedProbeClass(WORD nType)
    {
        for (const CRObjectTypeEntry& entry : g_aObjectTypes)
            if (entry.m_nTypeID == nType)
            {
                m_strName = (LPCSTR)entry.m_strClassName;
                break;
            }
        m_class = {m_strName.c_str(), 0, 0xFFFF, nullptr, &CObject::classCObject, nullptr};
    }
    CTypedProbeClass(const CTypedProbeClass&) = delete;
    CTypedProbeClass& operator=(const CTypedProbeClass&) = delete;

    std::string m_strName;
    CRuntimeClass m_class;
};
