#!/usr/bin/env python3
"""The interface texts of Beatclash in every language of the settings panel.

Writes assets/i18n/<Language>.json: one flat JSON object of term -> text per language.
The game shows these texts in upper case. Quest lines are put together as
term + " " + n + " " + term ("Spin lucky wheel" 3 "time"), so each language's pieces are
worded to read well in that order.

Usage: content/i18n/translations.py [ASSETS_DIR]
"""

import json
import os
import sys

TERMS = ["Score", "MISS", "Eazy", "Normal", "Hard", "Loading", "Week", "High score", "Boss", "DAY", "USING",
         "OWNED", "LANGUAGE", "Setting", "You are out of hearts.", "Watch a video to get one.", "Total Score",
         "Not Enough Heart", "Not Enough Coin", "Next song in", "Log in", "Spin lucky wheel", "time", "Win",
         "song in any level", "Play", "song in normal level", "song in hard level", "Fight a boss in story mode",
         "READY!", "Paused"]

TEXTS = {
    "English": ["Score", "Miss", "Easy", "Normal", "Hard", "Loading", "Week", "High score", "Boss", "Day", "Using",
                "Owned", "Language", "Settings", "You are out of hearts.", "Watch a video to get one.", "Total score",
                "Not enough hearts", "Not enough coins", "Next song in", "Log in", "Spin the lucky wheel", "times",
                "Win", "song on any difficulty", "Play", "song on Normal", "song on Hard",
                "Battle a boss in story mode", "Ready!", "Paused"],
    "Vietnamese": ["Điểm", "Trượt", "Dễ", "Thường", "Khó", "Đang tải", "Tuần", "Điểm cao", "Trùm", "Ngày",
                   "Đang dùng", "Đã có", "Ngôn ngữ", "Cài đặt", "Bạn đã hết tim.", "Xem video để nhận một tim.",
                   "Tổng điểm", "Không đủ tim", "Không đủ xu", "Bài tiếp theo sau", "Đăng nhập",
                   "Quay vòng quay may mắn", "lần", "Thắng", "bài ở mức bất kỳ", "Chơi", "bài ở mức Thường",
                   "bài ở mức Khó", "Đấu trùm trong chế độ cốt truyện", "Sẵn sàng!", "Tạm dừng"],
    "Portuguese": ["Pontos", "Erros", "Fácil", "Normal", "Difícil", "Carregando", "Semana", "Recorde", "Chefe", "Dia",
                   "Em uso", "Adquirido", "Idioma", "Configurações", "Você ficou sem corações.",
                   "Assista a um vídeo para ganhar um.", "Pontuação total", "Corações insuficientes",
                   "Moedas insuficientes", "Próxima música em", "Entre no jogo", "Gire a roda da sorte", "vezes",
                   "Vença", "música em qualquer nível", "Jogue", "música no nível normal", "música no nível difícil",
                   "Enfrente um chefe no modo história", "Pronto!", "Pausado"],
    "Spanish": ["Puntos", "Fallos", "Fácil", "Normal", "Difícil", "Cargando", "Semana", "Récord", "Jefe", "Día",
                "En uso", "Obtenido", "Idioma", "Ajustes", "Te has quedado sin corazones.",
                "Mira un vídeo para conseguir uno.", "Puntuación total", "Corazones insuficientes",
                "Monedas insuficientes", "Siguiente canción en", "Entra en el juego", "Gira la ruleta de la suerte",
                "veces", "Gana", "canción en cualquier nivel", "Juega", "canción en nivel normal",
                "canción en nivel difícil", "Enfréntate a un jefe en el modo historia", "¡Listos!", "En pausa"],
    "German": ["Punkte", "Fehler", "Leicht", "Normal", "Schwer", "Lädt", "Woche", "Bestwert", "Boss", "Tag", "Aktiv",
               "Im Besitz", "Sprache", "Einstellungen", "Du hast keine Herzen mehr.",
               "Sieh dir ein Video an, um eins zu bekommen.", "Gesamtpunkte", "Nicht genug Herzen",
               "Nicht genug Münzen", "Nächster Song in", "Einloggen", "Drehe das Glücksrad", "Mal", "Gewinne",
               "Song auf beliebiger Stufe", "Spiele", "Song auf Stufe Normal", "Song auf Stufe Schwer",
               "Kämpfe im Story-Modus gegen einen Boss", "Bereit!", "Pausiert"],
    "Italian": ["Punti", "Errori", "Facile", "Normale", "Difficile", "Caricamento", "Settimana", "Record", "Boss",
                "Giorno", "In uso", "Posseduto", "Lingua", "Impostazioni", "Hai finito i cuori.",
                "Guarda un video per averne uno.", "Punteggio totale", "Cuori insufficienti", "Monete insufficienti",
                "Prossimo brano tra", "Accedi", "Gira la ruota della fortuna", "volte", "Vinci",
                "brano a qualsiasi livello", "Gioca", "brano a livello normale", "brano a livello difficile",
                "Sfida un boss in modalità storia", "Pronti!", "In pausa"],
    "Korean": ["점수", "미스", "쉬움", "보통", "어려움", "로딩 중", "주차", "최고 점수", "보스", "일차", "사용 중",
               "보유 중", "언어", "설정", "하트가 모두 떨어졌어요.", "영상을 보고 하트를 받으세요.", "총점",
               "하트가 부족해요", "코인이 부족해요", "다음 곡까지", "접속하기", "행운의 룰렛 돌리기", "회", "승리",
               "곡 (난이도 무관)", "플레이", "곡 (보통 난이도)", "곡 (어려움 난이도)", "스토리 모드에서 보스와 대결하기",
               "준비!", "일시 정지"],
    "Russian": ["Очки", "Промахи", "Легко", "Нормально", "Сложно", "Загрузка", "Неделя", "Рекорд", "Босс", "День",
                "Используется", "Куплено", "Язык", "Настройки", "У вас закончились сердца.",
                "Посмотрите видео, чтобы получить одно.", "Общий счёт", "Недостаточно сердец",
                "Недостаточно монет", "Следующая песня через", "Войдите в игру", "Крутите колесо удачи", "раза",
                "Победите в", "песне на любой сложности", "Сыграйте", "песню на нормальной сложности",
                "песню на высокой сложности", "Сразитесь с боссом в режиме истории", "Готовы!", "Пауза"],
    "Arabic": ["النقاط", "أخطاء", "سهل", "عادي", "صعب", "جارٍ التحميل", "الأسبوع", "أعلى نتيجة", "الزعيم", "اليوم",
               "قيد الاستخدام", "مملوك", "اللغة", "الإعدادات", "نفدت قلوبك.", "شاهد فيديو لتحصل على قلب.",
               "مجموع النقاط", "لا توجد قلوب كافية", "لا توجد عملات كافية", "الأغنية التالية خلال", "سجّل الدخول",
               "أدر عجلة الحظ", "مرات", "اربح", "أغنية بأي مستوى", "العب", "أغنية بالمستوى العادي",
               "أغنية بالمستوى الصعب", "واجه زعيمًا في وضع القصة", "استعد!", "متوقف مؤقتًا"],
    "Indonesian": ["Skor", "Meleset", "Mudah", "Normal", "Sulit", "Memuat", "Minggu", "Skor tertinggi", "Bos", "Hari",
                   "Dipakai", "Dimiliki", "Bahasa", "Pengaturan", "Hatimu sudah habis.",
                   "Tonton video untuk mendapatkan satu.", "Total skor", "Hati tidak cukup", "Koin tidak cukup",
                   "Lagu berikutnya dalam", "Masuk", "Putar roda keberuntungan", "kali", "Menangkan",
                   "lagu di level apa pun", "Mainkan", "lagu di level normal", "lagu di level sulit",
                   "Lawan bos di mode cerita", "Siap!", "Dijeda"],
    "Chinese": ["得分", "失误", "简单", "普通", "困难", "加载中", "周", "最高分", "首领", "天", "使用中", "已拥有",
                "语言", "设置", "你的爱心用完了。", "观看视频即可获得一颗。", "总分", "爱心不足", "金币不足",
                "下一首歌倒计时", "登录游戏", "转动幸运转盘", "次", "赢得", "首任意难度的歌曲", "玩",
                "首普通难度的歌曲", "首困难难度的歌曲", "在故事模式中挑战首领", "准备！", "已暂停"],
    "Turkish": ["Puan", "Iska", "Kolay", "Normal", "Zor", "Yükleniyor", "Hafta", "En yüksek puan", "Patron", "Gün",
                "Kullanılıyor", "Sahip olunan", "Dil", "Ayarlar", "Kalplerin bitti.",
                "Bir tane kazanmak için video izle.", "Toplam puan", "Yeterli kalp yok", "Yeterli jeton yok",
                "Sonraki şarkıya", "Giriş yap", "Şans çarkını çevir", "kez", "Kazan", "şarkı (herhangi bir seviye)",
                "Oyna", "şarkı (normal seviye)", "şarkı (zor seviye)", "Hikâye modunda bir patronla savaş", "Hazır!",
                "Duraklatıldı"],
    "Japanese": ["スコア", "ミス", "イージー", "ノーマル", "ハード", "ロード中", "ウィーク", "ハイスコア", "ボス", "デイ",
                 "使用中", "所持", "言語", "設定", "ハートがなくなりました。", "動画を見てハートを1つもらおう。",
                 "合計スコア", "ハートが足りません", "コインが足りません", "次の曲まで", "ログインする",
                 "ラッキールーレットを回す", "回", "勝利", "曲（難易度自由）", "プレイ", "曲（ノーマル）", "曲（ハード）",
                 "ストーリーモードでボスと対戦する", "準備OK！", "一時停止中"],
}

# The hub's feature panels: titles, buttons, switches and the rating prompt, in this order.
PANEL_TERMS = ["Lucky Wheel", "Daily Gift", "Daily Quest", "Skin Shop", "Spin", "Claim", "Next day", "Free",
               "Options", "Music", "Sound", "Vibration", "Opponent notes", "Enjoying the game?",
               "Tap a star to rate us", "Gift", "Wheel", "Quests", "Skins", "Free mode", "Story mode"]

PANEL_TEXTS = {
    "English": ["Lucky wheel", "Daily gift", "Daily quests", "Skin shop", "Spin", "Claim", "Next day", "Free",
                "Options", "Music", "Sound", "Vibration", "Opponent notes", "Enjoying the game?",
                "Tap a star to rate us", "Gift", "Wheel", "Quests", "Skins", "Free mode", "Story mode"],
    "Vietnamese": ["Vòng quay may mắn", "Quà hằng ngày", "Nhiệm vụ hằng ngày", "Cửa hàng trang phục", "Quay", "Nhận",
                   "Ngày tiếp theo", "Miễn phí", "Tùy chọn", "Nhạc", "Âm thanh", "Rung", "Nốt của đối thủ",
                   "Bạn thích trò chơi chứ?", "Chạm một ngôi sao để đánh giá", "Quà", "Vòng quay", "Nhiệm vụ", "Trang phục", "Chơi tự do", "Cốt truyện"],
    "Portuguese": ["Roda da sorte", "Presente diário", "Missões diárias", "Loja de visuais", "Girar", "Pegar",
                   "Próximo dia", "Grátis", "Opções", "Música", "Som", "Vibração", "Notas do rival",
                   "Curtindo o jogo?", "Toque numa estrela para avaliar", "Presente", "Roda", "Missões", "Visuais", "Modo livre", "Modo história"],
    "Spanish": ["Ruleta de la suerte", "Regalo diario", "Misiones diarias", "Tienda de aspectos", "Girar", "Recoger",
                "Día siguiente", "Gratis", "Opciones", "Música", "Sonido", "Vibración", "Notas del rival",
                "¿Te gusta el juego?", "Toca una estrella para valorar", "Regalo", "Ruleta", "Misiones", "Aspectos", "Modo libre", "Modo historia"],
    "German": ["Glücksrad", "Tagesgeschenk", "Tagesaufgaben", "Skin-Laden", "Drehen", "Abholen", "Nächster Tag",
               "Gratis", "Optionen", "Musik", "Ton", "Vibrieren", "Gegnernoten", "Gefällt dir das Spiel?",
               "Tippe zum Bewerten auf einen Stern", "Geschenk", "Rad", "Aufgaben", "Looks", "Freies Spiel", "Story-Modus"],
    "Italian": ["Ruota della fortuna", "Regalo del giorno", "Missioni del giorno", "Negozio skin", "Gira", "Riscuoti",
                "Giorno dopo", "Gratis", "Opzioni", "Musica", "Suono", "Vibrazione", "Note avversarie",
                "Ti piace il gioco?", "Tocca una stella per votare", "Regalo", "Ruota", "Missioni", "Skin", "Modalità libera", "Modalità storia"],
    "Korean": ["행운의 룰렛", "일일 선물", "일일 퀘스트", "스킨 상점", "돌리기", "받기", "다음 날", "무료", "옵션",
               "음악", "효과음", "진동", "상대 노트", "게임이 즐거우신가요?", "별을 눌러 평가해 주세요", "선물", "룰렛", "퀘스트", "스킨", "자유 모드", "스토리 모드"],
    "Russian": ["Колесо удачи", "Ежедневный подарок", "Ежедневные задания", "Магазин облика", "Крутить", "Забрать",
                "Следующий день", "Бесплатно", "Параметры", "Музыка", "Звук", "Вибрация", "Ноты соперника",
                "Нравится игра?", "Нажмите на звезду для оценки", "Подарок", "Колесо", "Задания", "Облики", "Свободный режим", "Сюжет"],
    "Arabic": ["عجلة الحظ", "هدية يومية", "مهام يومية", "متجر المظاهر", "أدر", "استلم", "اليوم التالي", "مجانًا",
               "خيارات", "الموسيقى", "الصوت", "الاهتزاز", "نوتات الخصم", "هل تستمتع باللعبة؟",
               "اضغط نجمة لتقييمنا", "هدية", "العجلة", "المهام", "المظاهر", "اللعب الحر", "وضع القصة"],
    "Indonesian": ["Roda keberuntungan", "Hadiah harian", "Misi harian", "Toko skin", "Putar", "Ambil",
                   "Hari berikutnya", "Gratis", "Opsi", "Musik", "Suara", "Getaran", "Not lawan",
                   "Suka permainannya?", "Ketuk bintang untuk menilai", "Hadiah", "Roda", "Misi", "Skin", "Mode bebas", "Mode cerita"],
    "Chinese": ["幸运转盘", "每日礼物", "每日任务", "皮肤商店", "转动", "领取", "下一天", "免费", "选项", "音乐", "音效",
                "振动", "对手音符", "喜欢这款游戏吗？", "点一颗星为我们评分", "礼物", "转盘", "任务", "皮肤", "自由模式", "故事模式"],
    "Turkish": ["Şans çarkı", "Günlük hediye", "Günlük görevler", "Görünüm mağazası", "Çevir", "Al", "Sonraki gün",
                "Ücretsiz", "Seçenekler", "Müzik", "Ses", "Titreşim", "Rakip notaları", "Oyunu sevdin mi?",
                "Puan için bir yıldıza dokun", "Hediye", "Çark", "Görevler", "Görünümler", "Serbest mod", "Hikâye modu"],
    "Japanese": ["ラッキールーレット", "デイリーギフト", "デイリークエスト", "スキンショップ", "回す", "受け取る", "翌日",
                 "無料", "オプション", "音楽", "効果音", "振動", "相手のノーツ", "ゲームを楽しんでる？",
                 "星をタップして評価してね", "ギフト", "ルーレット", "クエスト", "スキン", "フリーモード", "ストーリー"],
}

# The more-games list: its title, each row's button and the notice shown without games.
MORE_GAMES_TERMS = ["More games", "Open", "No games to show right now"]

MORE_GAMES_TEXTS = {
    "English": ["More games", "Open", "No games to show right now"],
    "Vietnamese": ["Trò chơi khác", "Mở", "Hiện chưa có trò chơi nào"],
    "Portuguese": ["Mais jogos", "Abrir", "Nenhum jogo para mostrar agora"],
    "Spanish": ["Más juegos", "Abrir", "No hay juegos que mostrar ahora"],
    "German": ["Weitere Spiele", "Öffnen", "Gerade keine Spiele zum Anzeigen"],
    "Italian": ["Altri giochi", "Apri", "Nessun gioco da mostrare ora"],
    "Korean": ["다른 게임", "열기", "지금은 보여 줄 게임이 없어요"],
    "Russian": ["Другие игры", "Открыть", "Сейчас нет игр для показа"],
    "Arabic": ["ألعاب أخرى", "فتح", "لا توجد ألعاب لعرضها الآن"],
    "Indonesian": ["Game lainnya", "Buka", "Belum ada game untuk ditampilkan"],
    "Chinese": ["更多游戏", "打开", "暂时没有可显示的游戏"],
    "Turkish": ["Diğer oyunlar", "Aç", "Şu an gösterilecek oyun yok"],
    "Japanese": ["ほかのゲーム", "開く", "今は表示できるゲームがありません"],
}

TERMS = TERMS + PANEL_TERMS + MORE_GAMES_TERMS
for _language, _texts in PANEL_TEXTS.items():
    TEXTS[_language] = TEXTS[_language] + _texts + MORE_GAMES_TEXTS[_language]

# The battle's own screens: pause, results, lucky coin, lose, not-enough and promotion.
GAMEPLAY_TERMS = ["Continue", "Restart", "Quit", "Lucky Coin", "Or take", "Combo", "Song list", "Home", "Replay",
                  "Game over", "You win", "Get hearts", "Close", "Try our game"]

GAMEPLAY_TEXTS = {
    "English": ["Continue", "Restart", "Quit", "Lucky coin", "Or take", "Combo", "Song list", "Home", "Replay",
                "Game over", "You win", "Get hearts", "Close", "Try our game"],
    "Vietnamese": ["Tiếp tục", "Chơi lại từ đầu", "Thoát", "Xu may mắn", "Hoặc nhận", "Chuỗi", "Danh sách bài",
                   "Trang chủ", "Chơi lại", "Thua cuộc", "Bạn thắng", "Nhận tim", "Đóng", "Thử trò chơi của chúng tôi"],
    "Portuguese": ["Continuar", "Reiniciar", "Sair", "Moeda da sorte", "Ou pegue", "Combo", "Músicas", "Início",
                   "Jogar de novo", "Fim de jogo", "Você venceu", "Ganhar corações", "Fechar", "Experimente nosso jogo"],
    "Spanish": ["Continuar", "Reiniciar", "Salir", "Moneda de la suerte", "O toma", "Combo", "Canciones", "Inicio",
                "Otra vez", "Fin del juego", "Has ganado", "Conseguir corazones", "Cerrar", "Prueba nuestro juego"],
    "German": ["Weiter", "Neu starten", "Beenden", "Glücksmünze", "Oder nimm", "Combo", "Songliste", "Start",
               "Nochmal", "Spiel vorbei", "Gewonnen", "Herzen holen", "Schließen", "Probier unser Spiel"],
    "Italian": ["Continua", "Ricomincia", "Esci", "Moneta fortunata", "Oppure prendi", "Combo", "Elenco brani", "Home",
                "Rigioca", "Game over", "Hai vinto", "Ottieni cuori", "Chiudi", "Prova il nostro gioco"],
    "Korean": ["계속하기", "다시 시작", "나가기", "행운의 코인", "또는 받기", "콤보", "곡 목록", "홈", "다시 하기",
               "게임 오버", "승리", "하트 받기", "닫기", "우리 게임도 해 보세요"],
    "Russian": ["Продолжить", "Заново", "Выйти", "Счастливая монета", "Или возьмите", "Комбо", "Список песен",
                "Главная", "Ещё раз", "Игра окончена", "Победа", "Получить сердца", "Закрыть", "Попробуйте нашу игру"],
    "Arabic": ["متابعة", "إعادة البدء", "خروج", "عملة الحظ", "أو خذ", "كومبو", "قائمة الأغاني", "الرئيسية",
               "العب مجددًا", "انتهت اللعبة", "لقد فزت", "احصل على قلوب", "إغلاق", "جرّب لعبتنا"],
    "Indonesian": ["Lanjut", "Ulangi dari awal", "Keluar", "Koin keberuntungan", "Atau ambil", "Kombo", "Daftar lagu",
                   "Beranda", "Main lagi", "Permainan selesai", "Kamu menang", "Dapatkan hati", "Tutup",
                   "Coba game kami"],
    "Chinese": ["继续", "重新开始", "退出", "幸运金币", "或领取", "连击", "歌曲列表", "主页", "再玩一次", "游戏结束",
                "你赢了", "获取爱心", "关闭", "试试我们的游戏"],
    "Turkish": ["Devam", "Yeniden başla", "Çık", "Şans parası", "Ya da al", "Kombo", "Şarkı listesi", "Ana sayfa",
                "Tekrar oyna", "Oyun bitti", "Kazandın", "Kalp al", "Kapat", "Oyunumuzu dene"],
    "Japanese": ["つづける", "最初から", "やめる", "ラッキーコイン", "または", "コンボ", "曲リスト", "ホーム", "もう一度",
                 "ゲームオーバー", "勝利", "ハートをもらう", "閉じる", "ほかのゲームも遊んでね"],
}

TERMS = TERMS + GAMEPLAY_TERMS
for _language, _texts in GAMEPLAY_TEXTS.items():
    TEXTS[_language] = TEXTS[_language] + _texts


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    folder = os.path.join(assets, "i18n")
    os.makedirs(folder, exist_ok=True)
    for language, texts in TEXTS.items():
        if len(texts) != len(TERMS):
            raise SystemExit(f"{language}: {len(texts)} texts for {len(TERMS)} terms")
        table = dict(zip(TERMS, texts))
        with open(os.path.join(folder, f"{language}.json"), "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
