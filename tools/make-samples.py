#!/usr/bin/env python3
"""Writes the sample joke bases as the program stores texts: Windows-1250, CR LF."""
import pathlib

BASES = {
    "informatycy.txt": [
        "Informatyk budzi się w nocy i mówi do żony: \"Śniło mi się, że zapomniałem zapisać zmian\".",
        "- Ile bajtów ma kilobajt? - Zależy, kto sprzedaje dysk.",
        "Programista zamawia w barze 1 piwo, 0 piw, -1 piwo i 99999 piw. Barman wybucha.",
        "Mój komputer jest tak stary, że zamiast wentylatora ma wachlarz.",
        "- Dlaczego programiści mylą Halloween z Bożym Narodzeniem? - Bo OCT 31 to DEC 25.",
        "Kopia zapasowa to coś, czego nie masz, dopóki jej nie potrzebujesz.",
        "Mama pyta Jasia, co robi przy komputerze. - Szukam błędu. - A gdzie go zgubiłeś?",
        "Administrator to człowiek, który naprawia to, czego nikt nie zepsuł.",
    ],
    "lekarze.txt": [
        "- Panie doktorze, wszyscy mnie ignorują! - Następny proszę!",
        "- Doktorze, mam problem z pamięcią. - Od kiedy? - Od kiedy co?",
        "Pacjent do lekarza: - Czy po operacji będę mógł grać na skrzypcach? - Oczywiście. - To świetnie, bo wcześniej nie umiałem.",
        "- Co pan bierze na bezsenność? - Owce. Liczę je do rana.",
        "Lekarz do pacjenta: - Ma pan zdrowe serce, będzie pan żył do osiemdziesiątki. - Ale ja mam osiemdziesiąt dwa lata! - No widzi pan, miałem rację.",
        "- Panie doktorze, połknąłem łyżeczkę! - To proszę leżeć i się nie ruszać. - A czym mam mieszać herbatę?",
        "Dentysta do pacjenta: - Proszę się nie bać, to nie boli. Mnie na pewno nie.",
    ],
    "szkola.txt": [
        "Nauczycielka pyta: - Jasiu, co to jest żółw? - Taki ślimak, który wyprowadził się z domu razem z meblami.",
        "- Jasiu, dlaczego spóźniłeś się do szkoły? - Bo znak mówił: \"Uwaga, szkoła, zwolnij\".",
        "- Kto wie, jaki kraj ma najwięcej jezior? - Ten, w którym najwięcej pada, proszę pani.",
        "Na lekcji geografii: - Gdzie leży Kraków? - Na mapie, proszę pani, trzeci palec od góry.",
        "- Tato, pomożesz mi w zadaniu? - Nie mogę, to byłoby nieuczciwe. - Ale spróbować możesz.",
        "Nauczyciel: - Jeśli mam pięć jabłek w jednej ręce i sześć w drugiej, to co mam? - Bardzo duże ręce.",
        "- Jasiu, podaj przykład zaimka. - Kto? Ja? - Brawo!",
        "Uczeń pyta: - Czy można ukarać kogoś za coś, czego nie zrobił? - Nie. - To dobrze, bo nie odrobiłem lekcji.",
    ],
    "zwierzeta.txt": [
        "Spotykają się dwa ślimaki. Jeden pyta: - Gdzie masz dom? - Przy sobie, jak zwykle.",
        "- Dlaczego krowa ma dzwonek? - Bo rogi jej nie dzwonią.",
        "Pies mówi do kota: - Ty to masz dobrze, dziewięć żyć. - A ty masz właściciela, który rzuca patyk.",
        "Zając wchodzi do sklepu: - Są marchewki? - Nie ma. Następnego dnia to samo. Trzeciego dnia sprzedawca mówi: - Jak jeszcze raz zapytasz, przybiję ci uszy do lady! - Są gwoździe? - Nie ma. - To są marchewki?",
        "Żyrafa skarży się: - Mam straszny ból gardła. Od wczoraj do dzisiaj.",
        "Papuga w sklepie zoologicznym mówi do klienta: - Weź mnie, pies i tak nie umie rozmawiać.",
        "- Jak nazywa się ryba bez oczu? - Rba.",
    ],
    "podroze.txt": [
        "- Przepraszam, czy ten pociąg jedzie do Gdańska? - Nie, ten pociąg stoi.",
        "Turysta pyta górala: - Daleko jeszcze do schroniska? - Jak pan będzie szedł, to niedaleko.",
        "- Dlaczego samolot ma skrzydła? - Żeby piloci mieli na czym usiąść w przerwie.",
        "Na dworcu: - Kiedy odjeżdża ostatni autobus? - Jak wszyscy wsiądą.",
        "Stewardesa pyta pasażera: - Kurczak czy makaron? - A jest trzecia możliwość? - Tak, nic.",
        "- Jak było na wakacjach? - Świetnie, tylko słońce zaszło drugiego dnia i już nie wzeszło.",
    ],
}


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "samples"
    folder.mkdir(exist_ok=True)
    for name, jokes in BASES.items():
        text = "".join(joke + "\r\n" for joke in jokes)
        (folder / name).write_bytes(text.encode("cp1250"))


if __name__ == "__main__":
    main()
