"""Settings files of a test's own for the programs it starts, as ScopedSettingsFile gives the
tests that run in one process: the machine the tests run on may have a vantiko.ini of its own
(/etc/xdg, $XDG_CONFIG_DIRS; ~/.config), and none of its values may count in a test."""
import os


def ownSettings(env, folder):
    """`env` with the machine's settings folders ($XDG_CONFIG_DIRS) an empty folder in `folder`,
    and the user's config folder ($XDG_CONFIG_HOME) one there too: the user's file is then
    $VANTIKO_CONFIG where `env` names one, else `folder`/config/vantiko.ini."""
    machine = os.path.join(folder, "machine-settings")
    os.makedirs(machine, exist_ok=True)
    return dict(env, XDG_CONFIG_DIRS=machine, XDG_CONFIG_HOME=os.path.join(folder, "config"))
