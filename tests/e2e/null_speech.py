"""A speech server for Orca that says nothing. Orca writes each utterance to its
debug log just before it hands it to the server, which then writes the log
through: the screen reader test reads the log as the record of what Orca says.
Orca imports it by the name its settings give (speechServerFactory)."""

from orca import debug, speechserver


def _write_log_through():
    if debug.debugFile:
        debug.debugFile.flush()


class SpeechServer(speechserver.SpeechServer):
    @staticmethod
    def getFactoryName():
        return "null"

    @staticmethod
    def getSpeechServers():
        return [_SERVER]

    @staticmethod
    def getSpeechServer(info=None):
        return _SERVER

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["null", "null"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        _write_log_through()

    def speakCharacter(self, character, acss=None):
        _write_log_through()

    def speakKeyEvent(self, event, acss=None):
        _write_log_through()


_SERVER = SpeechServer()
