// The rules for a new player. Lines are broken by hand: a label breaks only where its text does,
// so each line fits the help panel's width at its font size.
#include "scene/HelpText.h"

namespace brisko {
namespace {

// The compiler joins these pieces into one string, so each visible line carries its own \n and a
// blank line is a lone \n. The last line has none: the help template takes the number of \n plus
// one as the line count, and a trailing one would add an empty line to the scrolled height. Here
// 46 breaks make 47 lines, 47 * 40 * 0.99 + 40 = 1901.2 units, more than the view's 1120, so the
// text scrolls.
constexpr std::string_view kEnglish =
    "How to play Brisko\n"
    "\n"
    "You and your opponent play at the\n"
    "same time, both onto the two piles\n"
    "in the middle of the table.\n"
    "\n"
    "Playing a card\n"
    "Swipe a card of your bottom row\n"
    "towards one of the middle piles.\n"
    "It goes there when its number is\n"
    "one above or one below that pile's\n"
    "top card: a 7 goes onto a 6 or an 8.\n"
    "The King and the Ace are neighbours\n"
    "too: a King goes onto an Ace, and\n"
    "an Ace onto a King. A card that\n"
    "does not fit shakes and stays.\n"
    "\n"
    "Your row\n"
    "Your row has four places. When one\n"
    "is empty, a new card comes into it\n"
    "by itself from your pile below.\n"
    "\n"
    "Brisko!\n"
    "When neither of you can play, a\n"
    "turning \"Brisko\" panel appears over\n"
    "your cards. Touch it: a new card\n"
    "from each side goes onto the middle\n"
    "piles, and play goes on.\n"
    "\n"
    "Winning\n"
    "The first to play every card of the\n"
    "row and of the pile wins the match.\n"
    "When both sides finish at the same\n"
    "moment, the match is a draw.\n"
    "\n"
    "Levels\n"
    "Win three matches in a row and your\n"
    "level goes up; lose three in a row\n"
    "and it goes down. Levels run from 1\n"
    "to 100. The higher your level, the\n"
    "faster your opponent plays.\n"
    "\n"
    "Keys\n"
    "1 to 4 choose a card of your row,\n"
    "Left and Right swipe it, Space\n"
    "touches the Brisko panel, F1 opens\n"
    "this help and Escape closes it.";

// The same sections in the same order as the English text, broken separately because the
// characters are wider: 50 lines, 2020 units high by the template's sum. Numbers and keys, such as
// the four places, the three matches in a row and levels 1 to 100, are plain words in both texts,
// so a changed rule has to be edited in each.
constexpr std::string_view kJapanese =
    "ブリスコの遊び方\n"
    "\n"
    "あなたと相手は同時に、\n"
    "テーブル中央の二つの山へ\n"
    "カードを出します。\n"
    "\n"
    "カードの出し方\n"
    "下の列のカードを、中央の山の\n"
    "どちらかへスワイプします。\n"
    "山の一番上のカードより数字が\n"
    "一つ大きいか一つ小さければ、\n"
    "そこに置けます。\n"
    "7なら6か8の上に置けます。\n"
    "キングとエースもとなり同士で、\n"
    "キングはエースの上に、\n"
    "エースはキングの上に置けます。\n"
    "合わないカードは震えて\n"
    "そのまま残ります。\n"
    "\n"
    "あなたの列\n"
    "列には四つの場所があります。\n"
    "空いた場所には、下の山から\n"
    "新しいカードが自動で入ります。\n"
    "\n"
    "ブリスコ!\n"
    "二人とも出せるカードがないと、\n"
    "回る「Brisko」パネルが\n"
    "あなたのカードの上に出ます。\n"
    "タッチすると、両方の山から\n"
    "一枚ずつ中央の山へカードが\n"
    "出て、ゲームが続きます。\n"
    "\n"
    "勝ち負け\n"
    "列と山のカードを先に全部\n"
    "出した方の勝ちです。\n"
    "同時に出し終えたら引き分けです。\n"
    "\n"
    "レベル\n"
    "三連勝するとレベルが上がり、\n"
    "三連敗すると下がります。\n"
    "レベルは1から100まで。\n"
    "レベルが高いほど、\n"
    "相手は速く出してきます。\n"
    "\n"
    "キー\n"
    "1〜4で列のカードを選び、\n"
    "左右キーでスワイプ、\n"
    "スペースでBriskoパネルにタッチ、\n"
    "F1でこのヘルプを開き、\n"
    "Escで閉じます。";

}  // namespace

// The view returned points into a constant of the program, so it stays valid after the call and
// the caller frees nothing.
std::string_view HelpText::rules(std::string_view language) {
    // The whole string is compared: "ja" gives Japanese, while "ja-JP", "JA" or an empty string
    // gives English.
    return language == "ja" ? kJapanese : kEnglish;
}

// Makes the same test as rules(), so that the title and the text below it come in one language.
std::string_view HelpText::title(std::string_view language) {
    return language == "ja" ? "ヘルプ" : "Help";
}

}  // namespace brisko
