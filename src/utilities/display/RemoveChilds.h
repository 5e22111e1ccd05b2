#pragma once

class QWidget;

// Empties a container of its child widgets.
class RemoveChilds
{
public:
    RemoveChilds() = delete;

    // Takes every child widget off the container at once and deletes it on a later turn of the event
    // loop, so a child that is running code (the one that asked, say) is not destroyed under itself.
    // Returns how many were removed.
    static int removeChilds(QWidget *container);
};
