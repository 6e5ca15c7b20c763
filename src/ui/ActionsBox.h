#pragma once
// The actions box echoes every entry sent to the host. A click may send
// hundreds; laying the box out and scrolling it for each one costs more than
// the entry itself. So while a click's work runs the entries are held, and go
// into the box in one append when the work ends, or before a message box
// shows, so that a box about a refusal never hides its entry. The box shows
// the same text either way, the newest line in view.
#include "common/Messenger.h"

#include <QString>

#include <string>

class QPlainTextEdit;

namespace tolvik::ui {

class ActionsBox {
public:
    explicit ActionsBox(QPlainTextEdit& box);

    // Appends the text (card numbers masked, CR LF as a line break) at once, or
    // when the batch under way ends.
    void Append(const std::string& text);

    // Batches nest: the outermost end shows what they held.
    void BeginBatch() { ++m_depth; }
    void EndBatch();
    // Shows what is held now, the batch going on.
    void ShowHeld();

private:
    QPlainTextEdit& m_box;
    QString m_held;
    int m_depth = 0;
};

// One click's work: the entries it sends appear together when it ends.
class ActionsBatch {
public:
    explicit ActionsBatch(ActionsBox& box) : m_box(box) { m_box.BeginBatch(); }
    ~ActionsBatch() { m_box.EndBatch(); }
    ActionsBatch(const ActionsBatch&) = delete;
    ActionsBatch& operator=(const ActionsBatch&) = delete;

private:
    ActionsBox& m_box;
};

// The window's messenger: shows the held entries, then the message.
class MessengerShowingActions : public IMessenger {
public:
    explicit MessengerShowingActions(IMessenger& messenger) : m_messenger(messenger) {}
    void SetBox(ActionsBox* box) { m_box = box; }
    MessageAnswer Show(const MessageBoxRequest& request) override;

private:
    IMessenger& m_messenger;
    ActionsBox* m_box = nullptr;
};

} // namespace tolvik::ui
