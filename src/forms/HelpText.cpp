/*
 * Supplies the help text as a fixed list of string literals, built into a new list at each call,
 * so a caller may change its copy freely. The entries hold ten paragraphs one after another with
 * no empty entry between them, and only the blanks at the ends of an entry tell where a paragraph
 * starts or goes on.
 */
#include "forms/HelpText.h"

QStringList helpTextLines()
{
    // An entry that ends in a blank runs on into the next; one that ends without it closes its
    // paragraph. The first entry ends in "we " and the second starts with "wspólnym", so joining
    // them directly gives "we wspólnym", while a trimmed blank would fuse the two words. The first
    // paragraph is indented by six blanks, the others by five. A new or edited line has to keep to
    // this pattern.
    return {
        QStringLiteral("      Program \"Zartex\" jest prostą przeglądarką plików tekstowych, umieszczonych we "),
        QStringLiteral("wspólnym katalogu. Dodatkowo został wyposażony w opcje zapisu zaznaczonego tekstu "),
        QStringLiteral("do odrębnego pliku oraz dodawania powyższego tekstu do już istniejącego pliku w celu "),
        QStringLiteral("tworzenia bazy zartexów (lub innych treści) o odpowiedniej tematyce."),
        QStringLiteral("     Składa się on jedynie z pliku wykonywalnego oraz przykładowych baz (plików) z pewną "),
        QStringLiteral("ilością zartexów."),
        QStringLiteral("     Korzystanie z programu sprowadza się do uaktywnienia pliku wykonywalnego. W "),
        QStringLiteral("następstwie tej operacji ukazuje się plansza (okno) główna programu posiadająca 2 okna "),
        QStringLiteral("edycyjne oraz przyciski (klawisze) \"Pomoc\" i \"Koniec\"."),
        QStringLiteral("     W lewym oknie edycyjnym ukazują się wszystkie pliki tekstowe wspólnego z plikiem "),
        QStringLiteral("wykonywalnym katalogu."),
        QStringLiteral("     Prawe okno edycyjne, puste w pierwszej fazie, zapełnia się treściami zaznaczonego "),
        QStringLiteral("(klik) w lewym polu pliku tekstowego."),
        QStringLiteral("     Ustaloną programowo szerokość okien można dowolnie zmieniać przesuwając myszą "),
        QStringLiteral("ramkę rozgraniczającą te okna."),
        QStringLiteral("     Do obsługi wykonywanych na plikach operacji służy, uruchamiane prawym klawiszem "),
        QStringLiteral("myszy, Menu podręczne. Wybór którejklowiek z opcji tego Menu, przy nie zaznaczonym "),
        QStringLiteral("fragmencie tekstu, powoduje anulowanie ich wykonania bez żadnego uprzedzenia."),
        QStringLiteral("     W przypadku dokonywania zmian (zmiana treści, dopisywanie) w widocznych treściach "),
        QStringLiteral("pliku i zakończeniu pracy z programem plik zostaje automatycznie zapisany zgodnie z "),
        QStringLiteral("ostatnią modyfikacją. Zapisu dokonywanych w pliku zmian można ponadto dokonać w "),
        QStringLiteral("dowolnym momencie uaktywniając opcję \"Zapis zmian w pliku\" Menu podręcznego."),
        QStringLiteral("     Opcja \"Fonty prawego pola\" zabezpiecza tryb wyświetlania tekstu wybranego pliku. "),
        QStringLiteral("Umożliwia wybór stylu, wielkości i koloru liter adekwatnie do upodobań użytkownika."),
        QStringLiteral("     Niszczenie plików oraz wydruk ich treści pozostawiono do dyspozycji Notepada lub "),
        QStringLiteral("innego edytora tekstu."),
    };
}
