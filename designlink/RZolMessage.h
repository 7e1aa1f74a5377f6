// The main frame's records of what the truss design program reported: a
// value and a text per record. The list owns its records.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CRZolMessage
{
public:
    CRZolMessage(int nValue, const CString& strText) : m_nValue(nValue), m_strText(strText) {}
    virtual ~CRZolMessage() = default;
    int m_nValue = 0;
    CString m_strText;
};

class CRZolMessageAr
{
public:
    CRZolMessageAr() = default;
    ~CRZolMessageAr() { vRemoveAll(); }
    CRZolMessageAr(const CRZolMessageAr&) = delete;
    CRZolMessageAr& operator=(const CRZolMessageAr&) = delete;

    void Add(CRZolMessage* pMessage) { m_aMessages.Add(pMessage); }
    INT_PTR GetSize() const { return m_aMessages.GetSize(); }
    CRZolMessage* GetAt(INT_PTR i) const { return static_cast<CRZolMessage*>(m_aMessages.GetAt(i)); }
    // Deletes every record and leaves the list empty.
    void vRemoveAll()
    {
        for (INT_PTR i = 0; i < m_aMessages.GetSize(); ++i)
            delete static_cast<CRZolMessage*>(m_aMessages.GetAt(i));
        m_aMessages.RemoveAll();
    }

private:
    CPtrArray m_aMessages;
};
