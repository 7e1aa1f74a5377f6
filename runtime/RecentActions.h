// The bounded list of the user's most recent actions (key presses, commands,
// steps of long operations) that every crash-log record ends with.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CFile;

// A list that drops its oldest element whenever an append takes it past its
// limit.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CGLimitList : public CList<TYPE, ARG_TYPE>
{
public:
    explicit CGLimitList(int nMax, INT_PTR nBlockSize = 10) : CList<TYPE, ARG_TYPE>(nBlockSize), m_nMax(nMax) {}

    POSITION vAppend(ARG_TYPE element)
    {
        POSITION pos = this->AddTail(element);
        if (this->GetCount() > m_nMax)
            this->RemoveHead();
        return pos;
    }

private:
    int m_nMax;
};

// The process-wide list, 30 lines, oldest at the head; each line ends in "\n".
CGLimitList<CString>& rGetRecentActions();
#define g_lstRecentActions (rGetRecentActions())

// "WM_COMMAND: id, code;  lParam. source"
void vAddRecentCommand(LPCTSTR lpszSource, WPARAM wParam, LPARAM lParam);
void vAddRecentChar(UINT nChar);
void vAddRecentMessage(LPCTSTR lpszText);
// Every line, oldest first, onto the open file.
void vWriteRecentMessages(CFile* pFile);
// Forgets every line: what a run did means nothing to a crash after it.
void vClearRecentMessages();
