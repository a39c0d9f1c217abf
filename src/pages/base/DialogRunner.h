#pragma once
// CDialogRunner: how a page runs one of its modal dialogs. While a runner is
// set (a test driving the dialog without a modal loop) the dialog goes to it
// instead of exec(). There is one runner per dialog class.
#include <functional>
#include <utility>

template <typename Dialog>
class CDialogRunner
{
public:
    using Runner = std::function<void(Dialog&)>;

    // Sets the runner (an empty one: the dialog runs modally again) and
    // answers the one it replaces.
    static Runner Set(Runner runner)
    {
        Runner old = std::move(Slot());
        Slot() = std::move(runner);
        return old;
    }

    static void Run(Dialog& dialog)
    {
        if (Slot())
            Slot()(dialog);
        else
            dialog.exec();
    }

private:
    static Runner& Slot()
    {
        static Runner runner;
        return runner;
    }
};
