<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>vardo</name>
    <message>
        <source>Il Parametro richiesto corrisponde ad una marca
Devi tornare indietro</source>
        <translation>The requested parameter matches a brand
You must go back</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal BesVintra</source>
        <translation>The selected model is not supported by the BesVintra</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dalla famiglia di telecomandi Vintra</source>
        <translation>The selected model is not supported by the Vintra family of remotes</translation>
    </message>
    <message>
        <source>     Tasti Rosa (DTT/SAT) - AV0 e AV1 (TV).</source>
        <translation>     Pink keys (DTT/SAT) - AV0 and AV1 (TV).</translation>
    </message>
    <message>
        <source> COMMERCIALIZZA I TELECOMANDI</source>
        <translation> SELLS THE VARDO UNIVERSAL</translation>
    </message>
    <message>
        <source>(Rosso 1 - Verde 2 - Giallo 3 - Blu 4).</source>
        <translation>(Red 1 - Green 2 - Yellow 3 - Blue 4).</translation>
    </message>
    <message>
        <source>(Rosso banco 1 - Verde banco 2 - Giallo banco 3).</source>
        <translation>(Red bank 1 - Green bank 2 - Yellow bank 3).</translation>
    </message>
    <message>
        <source>(Rosso banco 1 e 3 - Verde banco 2 e 4).</source>
        <translation>(Red banks 1 and 3 - Green banks 2 and 4).</translation>
    </message>
    <message>
        <source>(Rosso banco TV - Verde banco DTT/SAT).</source>
        <translation>(Red bank TV - Green bank DTT/SAT).</translation>
    </message>
    <message>
        <source>(TUTTE LE MARCHE)</source>
        <translation>(ALL BRANDS)</translation>
    </message>
    <message>
        <source>1) Programmazione USB</source>
        <translation>1) USB programming</translation>
    </message>
    <message>
        <source>2 Led luminosi</source>
        <translation>2 lit LEDs</translation>
    </message>
    <message>
        <source>2 fissi senza Commutazione.</source>
        <translation>2 fixed, without switching.</translation>
    </message>
    <message>
        <source>2 senza Commutazione.</source>
        <translation>2 without switching.</translation>
    </message>
    <message>
        <source>2) Programmazione Manuale con Tasti Rosa.</source>
        <translation>2) Manual programming with the Pink keys.</translation>
    </message>
    <message>
        <source>2) Programmazione Manuale con: Tasti Rosa.</source>
        <translation>2) Manual programming with: Pink keys.</translation>
    </message>
    <message>
        <source>3 Led luminosi</source>
        <translation>3 lit LEDs</translation>
    </message>
    <message>
        <source>3 con Commutazione manuale.</source>
        <translation>3 with manual switching.</translation>
    </message>
    <message>
        <source>4 Led luminosi</source>
        <translation>4 lit LEDs</translation>
    </message>
    <message>
        <source>4 con Commutazione manuale.</source>
        <translation>4 with manual switching.</translation>
    </message>
    <message>
        <source>AGGIORNAMENTO</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <source>ATTENZIONE</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Al cambio batterie torna</source>
        <translation>When the batteries are changed it returns</translation>
    </message>
    <message>
        <source>Al termine delle selezioni (si possono caricare da 1 a 4 sezioni) cliccare su &quot;PROGRAMMA&quot; per programmare il telecomando.</source>
        <translation>When the choice is complete (1 to 4 sections can be loaded), click &quot;PROGRAM&quot; to program the remote control.</translation>
    </message>
    <message>
        <source>Avanti</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>BANCHI DI MEMORIA PROGRAMMABILI</source>
        <translation>PROGRAMMABLE MEMORY BANKS</translation>
    </message>
    <message>
        <source>CODICI PRE-IMPOSTATI</source>
        <translation>PRESET CODES</translation>
    </message>
    <message>
        <source>COMBI</source>
        <translation>COMBI</translation>
    </message>
    <message>
        <source>CON QUESTO PROGRAMMA SARETE IN GRADO DI TROVARE IL TELECOMANDO  VARDO PER IL VOSTRO APPARATO. </source>
        <translation>WITH THIS PROGRAM YOU CAN FIND THE VARDO REMOTE CONTROL FOR YOUR DEVICE. </translation>
    </message>
    <message>
        <source>Caratteristiche Tecniche:</source>
        <translation>Technical Specifications:</translation>
    </message>
    <message>
        <source>Cliccando su una casella verrà selezionato il codice visualizzato nella casella &quot;QUARN TV&quot;.</source>
        <translation>Clicking a box selects the code shown in the &quot;QUARN TV&quot; box.</translation>
    </message>
    <message>
        <source>Cliccando sul pulsante &quot;INDIETRO&quot; sarà possibile selezionare un&apos;altro telecomando e caricarlo su un&apos;altra sezione.</source>
        <translation>Clicking &quot;BACK&quot; lets you choose another remote control and load it into another section.</translation>
    </message>
    <message>
        <source>Clikka per Selezionare</source>
        <translation>Click to select</translation>
    </message>
    <message>
        <source>DIGIT. TERRESTRE</source>
        <translation>DIGITAL TERRESTRIAL</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>Devi selezionare almeno una casella</source>
        <translation>You must tick at least one box</translation>
    </message>
    <message>
        <source>Devi selezionare una Marca</source>
        <translation>You must choose a brand</translation>
    </message>
    <message>
        <source>E&apos; possibile avere un ingrandimento cliccando sull&apos;immagine, si aprirà una finestra con l&apos;immagine ingrandita, posizionando il mouse sull&apos;immagine sarà possibile saranno visualizzati i ricambi VARDO corrispondenti</source>
        <translation>Click a picture to enlarge it: a window opens with the enlarged picture; resting the mouse on it shows the matching VARDO replacements</translation>
    </message>
    <message>
        <source>E&apos; possibile caricare separatamente le quattro sezioni del telecomando.</source>
        <translation>The four sections of the remote control can be loaded separately.</translation>
    </message>
    <message>
        <source>Errore aggiornamento firmware</source>
        <translation>Firmware update error</translation>
    </message>
    <message>
        <source>Errore lettura configurazione</source>
        <translation>Error reading the configuration</translation>
    </message>
    <message>
        <source>Errore lettura dati</source>
        <translation>Error reading the data</translation>
    </message>
    <message>
        <source>Errore lettura delta dati</source>
        <translation>Error reading the data delta</translation>
    </message>
    <message>
        <source>Errore lettura modelli</source>
        <translation>Error reading the models</translation>
    </message>
    <message>
        <source>Errore lettura origine dati</source>
        <translation>Error reading the data origin</translation>
    </message>
    <message>
        <source>Errore lettura versione</source>
        <translation>Error reading the version</translation>
    </message>
    <message>
        <source>Errore programmazione firmware</source>
        <translation>Firmware programming error</translation>
    </message>
    <message>
        <source>FUNZIONE DI AUTO-AGGIORNAMENTO</source>
        <translation>SELF-UPDATE FUNCTION</translation>
    </message>
    <message>
        <source>FUNZIONE PVR (Personal Video Recording)</source>
        <translation>PVR FUNCTION (Personal Video Recording)</translation>
    </message>
    <message>
        <source>File telecomando non trovato</source>
        <translation>Remote control file not found</translation>
    </message>
    <message>
        <source>INOLTRE  SI RISERVA DI MODIFICARE ED AGGIORNARE I DATI SENZA DARNE PREAVVISO.</source>
        <translation>IT ALSO RESERVES THE RIGHT TO CHANGE AND UPDATE THE DATA WITHOUT NOTICE.</translation>
    </message>
    <message>
        <source>INSERIRE MODELLO</source>
        <translation>ENTER THE MODEL</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>INSTRUCTIONS</translation>
    </message>
    <message>
        <source>Il codice Tv ha solo 5 Tasti.</source>
        <translation>The TV code has only 5 keys.</translation>
    </message>
    <message>
        <source>Il codice Tv ha solo 6 Tasti</source>
        <translation>The TV code has only 6 keys</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal BestVintra</source>
        <translation>The chosen model is not supported by the BestVintra</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal Vintra</source>
        <translation>The chosen model is not supported by the Vintra</translation>
    </message>
    <message>
        <source>Il modello selezionato non è supportato dal Vintra e BestVintra</source>
        <translation>The chosen model is not supported by the Vintra and BestVintra</translation>
    </message>
    <message>
        <source>Il tuo modello non è presente, puoi inviarci un sms al nostro numero Whatsapp %1 contentente informazioni quali marca, modello e l&apos;immagine del telecomando originale</source>
        <translation>Your model is not listed: you can send a message to our WhatsApp number %1 with the brand, the model and a picture of the original remote control</translation>
    </message>
    <message>
        <source>Indietro</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Inserire il modello cercato o parte di esso.</source>
        <translation>Enter the model you are looking for, or part of it.</translation>
    </message>
    <message>
        <source>L&apos;indirizzo &quot;%1&quot; non è stato aperto: si aprono solo indirizzi web (http o https).</source>
        <translation>The address &quot;%1&quot; was not opened: only web addresses (http or https) are opened.</translation>
    </message>
    <message>
        <source>LED PER BANCO DI MEMORIA UTILIZZATO</source>
        <translation>LED SHOWING THE MEMORY BANK IN USE</translation>
    </message>
    <message>
        <source>La selezione effettuata contiene un numero troppo elevato di modelli
   Ne verranno elencati i primi 1000</source>
        <translation>The selection holds too many models
   The first 1000 are listed</translation>
    </message>
    <message>
        <source>Lettura annullata</source>
        <translation>Reading cancelled</translation>
    </message>
    <message>
        <source>Lettura effettuata con successo</source>
        <translation>Reading completed successfully</translation>
    </message>
    <message>
        <source>Luce Rossa Fissa</source>
        <translation>Steady red light</translation>
    </message>
    <message>
        <source>Luce Rossa Lampeggiante</source>
        <translation>Flashing red light</translation>
    </message>
    <message>
        <source>Luce Verde Fissa</source>
        <translation>Steady green light</translation>
    </message>
    <message>
        <source>Luce Verde Lampeggiante</source>
        <translation>Flashing green light</translation>
    </message>
    <message>
        <source>MODALITA&apos; DI PROGRAMMAZIONE:</source>
        <translation>PROGRAMMING MODES:</translation>
    </message>
    <message>
        <source>NOTE PARTICOLARI</source>
        <translation>SPECIAL NOTES</translation>
    </message>
    <message>
        <source>Nella sezione inferiore viene selezionato il telecomando da programmare, questa sezione viene usata solo se si dispone del &quot;programmatore telecomandi&quot;. </source>
        <translation>The lower part chooses what to load into the remote control; it is used only with the &quot;remote control programmer&quot;. </translation>
    </message>
    <message>
        <source>Nella sezione media vengono riportati i risultati della ricerca, la scritta &quot;NON DISPONIBILE&quot; significa che non esistono ricambi VARDO per il modello richiesto. </source>
        <translation>The middle part shows the search results; &quot;NOT AVAILABLE&quot; means that there is no VARDO replacement for the requested model. </translation>
    </message>
    <message>
        <source>Nella sezione superiore della finestra vengono riportati i parametri di ricerca</source>
        <translation>The upper part of the window shows the search parameters</translation>
    </message>
    <message>
        <source>Nessuna</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Nessuno.</source>
        <translation>None.</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Non Disp.</source>
        <translation>Not Avail.</translation>
    </message>
    <message>
        <source>Non Disponibile</source>
        <translation>Not Available</translation>
    </message>
    <message>
        <source>Non è possibile effettuare la ricerca su tutte le Marche, senza inserire un modello (o parte di esso).</source>
        <translation>A search in all brands needs a model (or part of one).</translation>
    </message>
    <message>
        <source>Per commutare premi SH + un Colore</source>
        <translation>To switch, press SH + a colour</translation>
    </message>
    <message>
        <source>Per la Marca Selezionata non sono presenti immagini</source>
        <translation>There are no pictures for the chosen brand</translation>
    </message>
    <message>
        <source>Per vedere i ricambi VARDO posizionare il Mouse sull&apos;immagine</source>
        <translation>To see the VARDO replacements, rest the mouse on the picture</translation>
    </message>
    <message>
        <source>Programmatore non collegato</source>
        <translation>Programmer not connected</translation>
    </message>
    <message>
        <source>Programmazione annullata</source>
        <translation>Programming cancelled</translation>
    </message>
    <message>
        <source>Programmazione eseguita con successo</source>
        <translation>Programming completed successfully</translation>
    </message>
    <message>
        <source>Puoi inserire al massimo 4 caratteri numerici</source>
        <translation>You can enter at most 4 digits</translation>
    </message>
    <message>
        <source>Questa funzione è attiva soltanto per la versione con immagini.</source>
        <translation>This function is available only in the version with pictures.</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAT</translation>
    </message>
    <message>
        <source>SELEZIONE MARCA</source>
        <translation>CHOOSE THE BRAND</translation>
    </message>
    <message>
        <source>Se al posto dei modelli appare una scritta tipo &quot;-&gt;PHILIPS&quot; significa che la ricerca del modello deve essere fatta selezionando la marca PHILIPS</source>
        <translation>If a line such as &quot;-&gt;PHILIPS&quot; appears instead of models, the model must be searched for under the brand PHILIPS</translation>
    </message>
    <message>
        <source>Se hai ricavato il codice dalle immagini oppure se vuoi scrivere un codice a tua scelta:</source>
        <translation>If you found the code in the pictures, or want to enter a code of your choice:</translation>
    </message>
    <message>
        <source>Se i modelli trovati sono molti, verranno visualizzati i primi 1000</source>
        <translation>If many models are found, the first 1000 are listed</translation>
    </message>
    <message>
        <source>Se il modello che cerchi non è presente nel Nostro elenco invia una richiesta al numero di whatsapp con Marca - Modello e Foto del telecomando originale in tuo possesso</source>
        <translation>If the model you are looking for is not in our list, send a request to the WhatsApp number with Brand - Model and a photo of the original remote control you have</translation>
    </message>
    <message>
        <source>Se non si conosce la marca selezionare &apos;Tutte le Marche&apos;, in questo caso è obbligatorio inserire un modello o parte di esso.</source>
        <translation>If you do not know the brand, choose &apos;All Brands&apos;: then a model, or part of it, must be entered.</translation>
    </message>
    <message>
        <source>Se non viene inserito nessun modello verranno visualizzati tutti i modelli relativi alla marca selezionata.  </source>
        <translation>If no model is entered, all the models of the chosen brand are listed.  </translation>
    </message>
    <message>
        <source>Se sono disponibili fotografie dei telecomandi originali della marca selezionata, sarà presente il pulsante &quot;Immagini&quot;. </source>
        <translation>If photographs of the original remote controls of the chosen brand are available, the &quot;Pictures&quot; button is shown. </translation>
    </message>
    <message>
        <source>Selezionare il modello interessato e cliccare sul pulsante &quot;AVANTI&quot;</source>
        <translation>Choose the model and click the &quot;NEXT&quot; button</translation>
    </message>
    <message>
        <source>Selezionare la marca dall&apos;elenco, è possibile semplificare la ricerca della marca scrivendo parte del nome.</source>
        <translation>Choose the brand from the list; typing part of its name makes the brand easier to find.</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di cancellazione</source>
        <translation>An error occurred while erasing</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di fine messaggi</source>
        <translation>An error occurred at the end of the messages</translation>
    </message>
    <message>
        <source>Si è verificato un errore in fase di programmazione</source>
        <translation>An error occurred while programming</translation>
    </message>
    <message>
        <source>Si.</source>
        <translation>Yes.</translation>
    </message>
    <message>
        <source>Solo con programmatore USB.</source>
        <translation>With the USB programmer only.</translation>
    </message>
    <message>
        <source>TELECOM. COMBI</source>
        <translation>COMBI REMOTE</translation>
    </message>
    <message>
        <source>TELECOMANDI ORIGINALI   </source>
        <translation>ORIGINAL REMOTE CONTROLS   </translation>
    </message>
    <message>
        <source>TELECOMANDO DVD</source>
        <translation>DVD REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELECOMANDO SAT</source>
        <translation>SAT REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELECOMANDO TV</source>
        <translation>TV REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELECOMANDO VCR</source>
        <translation>VCR REMOTE CONTROL</translation>
    </message>
    <message>
        <source>TELEVISORE</source>
        <translation>TELEVISION</translation>
    </message>
    <message>
        <source>Telecomando da programmare non presente</source>
        <translation>No remote control to program in front of the programmer</translation>
    </message>
    <message>
        <source>Troppi dati. Impossibile programmare</source>
        <translation>Too much data. Cannot program</translation>
    </message>
    <message>
        <source>UNIVERSALI VARDO OCCUPANDOSI ANCHE DELLA RICERCA DEI MODELLI.</source>
        <translation>REMOTE CONTROLS AND ALSO LOOKS AFTER FINDING THE MODELS.</translation>
    </message>
    <message>
        <source>VARDO - Telecomandi Universali</source>
        <translation>VARDO - Universal Remote Controls</translation>
    </message>
    <message>
        <source>VARDO NON SI ASSUME ALCUNA RESPONSABILITA&apos; PER L&apos;INESATTEZZE CONTENUTE ALL&apos;INTERNO DEL RUDARIVU.</source>
        <translation>VARDO TAKES NO RESPONSIBILITY FOR INACCURACIES IN THE RUDARIVU.</translation>
    </message>
    <message>
        <source>VIDEORECORDER</source>
        <translation>VIDEO RECORDER</translation>
    </message>
    <message>
        <source>Versione Italiana</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>fai doppio clik sui puntini ….. di tv sat dvd ddt inserisci il codice e spunta la casella a fianco e infine premi su programma.</source>
        <translation>double-click the dots ….. of tv sat dvd ddt, enter the code, tick the box beside it and then press program.</translation>
    </message>
    <message>
        <source>sul colore Rosso di Default.</source>
        <translation>to the default colour, Red.</translation>
    </message>
    <message>
        <source>Verifica non riuscita: il telecomando non contiene quanto scritto</source>
        <translation>Verification failed: the remote does not hold what was written</translation>
    </message>
    <message>
        <source>Impossibile verificare la programmazione</source>
        <translation>The programming could not be verified</translation>
    </message>
    <message>
        <source>Il telecomando non è quello del lavoro da ripristinare</source>
        <translation>This is not the remote of the job to restore</translation>
    </message>
    <message>
        <source>Rimettere il telecomando davanti al programmatore e premere di nuovo PROGRAMMA, oppure ripristinare il lavoro dallo storico</source>
        <translation>Put the remote back in front of the programmer and press PROGRAM again, or restore the job from the history</translation>
    </message>
    <message>
        <source>Niente da ripristinare: il telecomando non è stato toccato</source>
        <translation>Nothing to restore: the remote was not touched</translation>
    </message>
    <message>
        <source>Ripristino incompleto: il telecomando non contiene di nuovo quanto salvato</source>
        <translation>Restore incomplete: the remote does not hold what was saved again</translation>
    </message>
    <message>
        <source>Programmazione interrotta: il telecomando può essere scritto solo in parte</source>
        <translation>Programming interrupted: the remote may be only partly written</translation>
    </message>
    <message>
        <source>Memoria del telecomando simulato non salvata: il telecomando è rimasto com&apos;era</source>
        <translation>The simulated remote&apos;s memory was not kept: the remote is as it was</translation>
    </message>
    <message>
        <source>Verifica riuscita: il telecomando contiene quanto scritto</source>
        <translation>Verified: the remote holds what was written</translation>
    </message>
    <message>
        <source>nomi verificati, byte non leggibili</source>
        <translation>names checked, bytes not readable</translation>
    </message>
    <message>
        <source>Il giornale dei lavori non si poteva usare: è stato messo da parte e ne è stato iniziato uno nuovo.</source>
        <translation>The job journal could not be used: it was set aside and a new one started.</translation>
    </message>
    <message>
        <source>Il lavoro non è stato registrato nel giornale dei lavori.</source>
        <translation>The job was not recorded in the job journal.</translation>
    </message>
    <message>
        <source>il file non esiste</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>è un collegamento a un file che non esiste</source>
        <translation>a link to a file that does not exist</translation>
    </message>
    <message>
        <source>è una cartella, non un file</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>non è un file normale (dispositivo, pipe o socket)</source>
        <translation>not a regular file (a device, a pipe or a socket)</translation>
    </message>
    <message>
        <source>impossibile aprirlo in lettura: %1</source>
        <translation>cannot open for reading: %1</translation>
    </message>
    <message>
        <source>lettura interrotta alla posizione %1 (il file è cambiato o non è leggibile)</source>
        <translation>read failed at byte offset %1 (the file changed or cannot be read)</translation>
    </message>
    <message>
        <source>memoria insufficiente per %1 byte</source>
        <translation>not enough memory for %1 bytes</translation>
    </message>
    <message>
        <source>file troppo corto: l&apos;intestazione dell&apos;array %1 (array %2 di 11) inizia alla posizione %3 e richiede 10 byte, ma il file è lungo %4 byte</source>
        <translation>file too short: the header of array %1 (array %2 of 11) starts at byte offset %3 and needs 10 bytes, but the file is %4 bytes long</translation>
    </message>
    <message>
        <source>file troppo corto: l&apos;array %1 annuncia %2 elementi di %3 byte alla posizione %4, che richiedono %5 byte fino alla posizione %6, ma il file è lungo %7 byte</source>
        <translation>file too short: array %1 announces %2 elements of %3 bytes at byte offset %4, which need %5 bytes up to offset %6, but the file is %7 bytes long</translation>
    </message>
    <message>
        <source>array %1 (intestazione alla posizione %2): il numero di dimensioni è %3, deve essere 1</source>
        <translation>array %1 (header at byte offset %2): number of dimensions is %3, must be 1</translation>
    </message>
    <message>
        <source>array %1 (intestazione alla posizione %2): il limite inferiore è %3, deve essere 0</source>
        <translation>array %1 (header at byte offset %2): lower bound is %3, must be 0</translation>
    </message>
    <message>
        <source>i conteggi degli elementi sono diversi: l&apos;array %1 ha %2 elementi, l&apos;array %3 ne ha %4; tutti gli undici array devono averne lo stesso numero</source>
        <translation>element counts differ: array %1 has %2 elements, array %3 has %4; all eleven arrays must have the same count</translation>
    </message>
    <message>
        <source>il catalogo non ha voci (N = 0); ne serve almeno 1</source>
        <translation>the catalogue has no entries (N = 0); at least 1 is required</translation>
    </message>
    <message>
        <source>il catalogo ha %1 voci, più di quante un indice a 32 bit ne possa indirizzare</source>
        <translation>the catalogue has %1 entries, more than a 32-bit entry index can address</translation>
    </message>
    <message>
        <source>il blocco della marca &apos;%1&apos; che inizia alla voce %2 ha Num_Voci %3, quindi finirebbe alla voce %4, oltre l&apos;ultima voce %5</source>
        <translation>brand block &apos;%1&apos; starting at entry %2: Num_Voci is %3, so the block would end at entry %4, past the last entry %5</translation>
    </message>
    <message>
        <source>il blocco della marca &apos;%1&apos; che inizia alla voce %2 ha Num_Voci %3; un blocco contiene almeno la sua prima voce</source>
        <translation>brand block &apos;%1&apos; starting at entry %2: Num_Voci is %3; a block holds at least its first entry</translation>
    </message>
    <message>
        <source>vuota prima</source>
        <translation>empty before</translation>
    </message>
    <message>
        <source>nome non letto</source>
        <translation>its name was not read</translation>
    </message>
    <message>
        <source>nessun file dati</source>
        <translation>no data file</translation>
    </message>
    <message>
        <source>Verifica del telecomando in corso ...</source>
        <translation>Verifying what the remote holds ...</translation>
    </message>
    <message>
        <source>Sincronizzazione in corso.<byte value="xd"/>
Posizionare il telecomando di fronte al programmatore<byte value="xd"/>
entro 1 minuto.</source>
        <translation>Synchronization in progress.<byte value="xd"/>
Place the remote control in front of the programmer<byte value="xd"/>
within 1 minute.</translation>
    </message>
    <message>
        <source>Programmazione del blocco %1 in corso</source>
        <translation>Programming block %1 in progress</translation>
    </message>
    <message>
        <source>Cancellazione del blocco %1 in corso</source>
        <translation>Erasing block %1 in progress</translation>
    </message>
    <message>
        <source>Aggiornamento telecomando in corso</source>
        <translation>Updating the remote in progress</translation>
    </message>
    <message>
        <source>Programmazione in corso ...</source>
        <translation>Programming in progress ...</translation>
    </message>
    <message>
        <source>Il programmatore è presente ma non si può aprire: manca il permesso (regola udev %1)</source>
        <translation>The programmer is present but cannot be opened: permission missing (udev rule %1)</translation>
    </message>
    <message>
        <source>Impossibile aprire &quot;%1&quot;: nel sistema non c&apos;è un programma che lo apra (per esempio un browser web).</source>
        <translation>Could not open &quot;%1&quot;: there is no program on this system to open it (a web browser, for example).</translation>
    </message>
    <message>
        <source>Apre la pagina degli aggiornamenti e chiude il programma</source>
        <translation>Opens the update page and closes the program</translation>
    </message>
    <message>
        <source>(non letta)</source>
        <translation>(not read)</translation>
    </message>
    <message>
        <source>Seleziona il tuo Telecomando Universale</source>
        <comment>101</comment>
        <translation>Select your Universal Remote Control</translation>
    </message>
    <message>
        <source>Quarn FullQuarn</source>
        <comment>102</comment>
        <translation>Quarn FullQuarn</translation>
    </message>
    <message>
        <source>      New      Quarn</source>
        <comment>103</comment>
        <translation>      New      Quarn</translation>
    </message>
    <message>
        <source>      Best       Quarn</source>
        <comment>104</comment>
        <translation>      Best       Quarn</translation>
    </message>
    <message>
        <source>     Vintra      BestVintra</source>
        <comment>105</comment>
        <translation>     Vintra      BestVintra</translation>
    </message>
    <message>
        <source>    New     Vintra</source>
        <comment>106</comment>
        <translation>    New     Vintra</translation>
    </message>
    <message>
        <source>SERIE QUARN</source>
        <comment>107</comment>
        <translation>QUARN Series</translation>
    </message>
    <message>
        <source>SERIE VINTRA</source>
        <comment>108</comment>
        <translation>VINTRA Series</translation>
    </message>
    <message>
        <source>Quarn Tv - Quarn Plus - FullQuarn</source>
        <comment>109</comment>
        <translation>Quarn Tv - Quarn Plus - FullQuarn</translation>
    </message>
    <message>
        <source>NewQuarn</source>
        <comment>110</comment>
        <translation>NewQuarn</translation>
    </message>
    <message>
        <source>BestQuarn</source>
        <comment>111</comment>
        <translation>BestQuarn</translation>
    </message>
    <message>
        <source>Vintra - BestVintra</source>
        <comment>112</comment>
        <translation>Vintra - BestVintra</translation>
    </message>
    <message>
        <source>NewVintra</source>
        <comment>113</comment>
        <translation>NewVintra</translation>
    </message>
    <message>
        <source>Marca Selezionata</source>
        <comment>114</comment>
        <translation>Selected Brand</translation>
    </message>
    <message>
        <source>Modello Selezionato</source>
        <comment>115</comment>
        <translation>Selected Model</translation>
    </message>
    <message>
        <source>Apparato</source>
        <comment>116</comment>
        <translation>Type</translation>
    </message>
    <message>
        <source>CARATTERISTICHE TECNICHE</source>
        <comment>117</comment>
        <translation>DATASHEET</translation>
    </message>
    <message>
        <source>Codice</source>
        <comment>118</comment>
        <translation>Code</translation>
    </message>
    <message>
        <source>Posizionare il telecomando da programmare di fronte al programmatore</source>
        <comment>119</comment>
        <translation>Put the remote control in front of the Usb programmer</translation>
    </message>
    <message>
        <source>Telecomando da programmare</source>
        <comment>120</comment>
        <translation>Remote Control to program</translation>
    </message>
    <message>
        <source>Clicca sulla casella per caricare il codice visualizzato nella sezione</source>
        <comment>121</comment>
        <translation>Check the white checkbox in the color for load the code</translation>
    </message>
    <message>
        <source>PROGRAMMA</source>
        <comment>122</comment>
        <translation>PROGRAM</translation>
    </message>
    <message>
        <source>LEGGI</source>
        <comment>123</comment>
        <translation>READ</translation>
    </message>
    <message>
        <source>ANNULLA</source>
        <comment>124</comment>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>RESET SELEZIONE</source>
        <comment>125</comment>
        <translation>RESET SELECTION</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <comment>126</comment>
        <translation>ISTRUCTIONS</translation>
    </message>
    <message>
        <source>INDIETRO</source>
        <comment>127</comment>
        <translation>BACK</translation>
    </message>
    <message>
        <source>CHIUDI</source>
        <comment>128</comment>
        <translation>QUIT</translation>
    </message>
    <message>
        <source>Codice TV</source>
        <comment>129</comment>
        <translation>TV Code</translation>
    </message>
    <message>
        <source>Codice DDT/SAT</source>
        <comment>130</comment>
        <translation>DDT/SAT Code</translation>
    </message>
    <message>
        <source>Posizioni delle funzioni dei Telecomandi Originali rispetto ai Telecomandi Vardo</source>
        <comment>131</comment>
        <translation>Key&apos;s position beetween Original&apos;s and Vardo&apos;s remote control</translation>
    </message>
    <message>
        <source>PROGRAMMAZIONE</source>
        <comment>132</comment>
        <translation>GO TO PROGRAM</translation>
    </message>
    <message>
        <source>Pagina</source>
        <comment>133</comment>
        <translation>  Page</translation>
    </message>
    <message>
        <source>di</source>
        <comment>134</comment>
        <translation>of</translation>
    </message>
    <message>
        <source>Rudarivu Vardo aggiornato al:</source>
        <comment>135</comment>
        <translation>Rudarivu Vardo update at:</translation>
    </message>
    <message>
        <source>Controlla se sono dispoonibili aggiornamenti:</source>
        <comment>136</comment>
        <translation>Check if update are avalaible:</translation>
    </message>
    <message>
        <source>AVANTI</source>
        <comment>137</comment>
        <translation>NEXT</translation>
    </message>
    <message>
        <source>clicca quì</source>
        <comment>138</comment>
        <translation>click here</translation>
    </message>
    <message>
        <source>Schema Funzioni BestQuarn</source>
        <comment>139</comment>
        <translation>BestQuarn Function Scheme</translation>
    </message>
    <message>
        <source>SELEZIONARE UNA MARCA</source>
        <comment>140</comment>
        <translation>SELECT ONE BRAND</translation>
    </message>
    <message>
        <source>INSERIRE MODELLO</source>
        <comment>141</comment>
        <translation>PUT YOUR MODEL</translation>
    </message>
    <message>
        <source>Marca</source>
        <comment>142</comment>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Immagini</source>
        <comment>143</comment>
        <translation>Image&apos;s</translation>
    </message>
    <message>
        <source>Schema Funzioni BestVintra</source>
        <comment>144</comment>
        <translation>BestVintra Function Scheme</translation>
    </message>
    <message>
        <source>Impossibile caricare il catalogo %1:
%2</source>
        <translation>Cannot load the catalogue %1:
%2</translation>
    </message>
    <message>
        <source>Visualizza le posizioni delle funzioni dei telecomandi originali per i telecomandi Vardo</source>
        <translation>Shows where the functions of the original remote controls are on the Vardo remote controls</translation>
    </message>
    <message>
        <source>VARDO - Telecomandi Universali - HELP</source>
        <translation>VARDO - Universal Remote Controls - HELP</translation>
    </message>
    <message>
        <source>Data e ora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Modello</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Sezioni scritte</source>
        <translation>Sections written</translation>
    </message>
    <message>
        <source>Esito</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Verifica</source>
        <translation>Verification</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>verificato</source>
        <translation>verified</translation>
    </message>
    <message>
        <source>NON verificato</source>
        <translation>NOT verified</translation>
    </message>
    <message>
        <source>non verificabile</source>
        <translation>could not verify</translation>
    </message>
    <message>
        <source>lavoro non leggibile (giornale danneggiato)</source>
        <translation>job that cannot be read (damaged journal)</translation>
    </message>
    <message>
        <source>Forse cercavi</source>
        <translation>Did you mean</translation>
    </message>
    <message>
        <source>STORICO DEI LAVORI</source>
        <translation>JOB HISTORY</translation>
    </message>
    <message>
        <source>Cerca:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Dal:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Al:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>qualsiasi</source>
        <translation>any</translation>
    </message>
    <message>
        <source>STAMPA</source>
        <translation>PRINT</translation>
    </message>
    <message>
        <source>SALVA PDF</source>
        <translation>SAVE PDF</translation>
    </message>
    <message>
        <source>CHIUDI</source>
        <translation>CLOSE</translation>
    </message>
    <message>
        <source>STORICO</source>
        <translation>HISTORY</translation>
    </message>
    <message>
        <source>Nessun lavoro registrato: il giornale dei lavori non esiste ancora.</source>
        <translation>No job recorded: there is no job journal yet.</translation>
    </message>
    <message>
        <source>Il giornale dei lavori non contiene ancora nessun lavoro.</source>
        <translation>The job journal holds no job yet.</translation>
    </message>
    <message>
        <source>Il giornale dei lavori è in uso da un altro programma: riprovare tra poco (F5).</source>
        <translation>Another program is using the job journal: try again shortly (F5).</translation>
    </message>
    <message>
        <source>Il giornale dei lavori è stato scritto da una versione più recente di Vardo: non viene letto né modificato.</source>
        <translation>The job journal was written by a newer version of Vardo: it is neither read nor changed.</translation>
    </message>
    <message>
        <source>Il giornale dei lavori è danneggiato e non si può leggere; non è stato modificato.</source>
        <translation>The job journal is damaged and cannot be read; it was not changed.</translation>
    </message>
    <message>
        <source>Il giornale dei lavori non si può leggere; non è stato modificato.</source>
        <translation>The job journal cannot be read; it was not changed.</translation>
    </message>
    <message>
        <source>Nessun lavoro corrisponde alla ricerca.</source>
        <translation>No job matches the search.</translation>
    </message>
    <message>
        <source>Invio sulla riga mostra il lavoro; F5 rilegge il giornale.</source>
        <translation>Enter on a row shows the job; F5 reads the journal again.</translation>
    </message>
    <message>
        <source>Salva la scheda del lavoro</source>
        <translation>Save the job sheet</translation>
    </message>
    <message>
        <source>scheda-lavoro-%1.pdf</source>
        <translation>job-sheet-%1.pdf</translation>
    </message>
    <message>
        <source>Impossibile salvare la scheda in %1.</source>
        <translation>The sheet could not be saved in %1.</translation>
    </message>
    <message>
        <source>RIPRISTINA</source>
        <translation>RESTORE</translation>
    </message>
    <message>
        <source>ANNULLA</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>Riscrivere nel telecomando quello che conteneva prima del lavoro %1?</source>
        <translation>Write back into the remote what it held before job %1?</translation>
    </message>
    <message>
        <source>Telecomando: tipo %1, %2</source>
        <translation>Remote: kind %1, %2</translation>
    </message>
    <message>
        <source>%1: %2 al posto di %3</source>
        <translation>%1: %2 over %3</translation>
    </message>
    <message>
        <source>Non ripristinabili, restano come sono: %1</source>
        <translation>Cannot be restored, left as they are: %1</translation>
    </message>
    <message>
        <source>Il telecomando davanti al programmatore deve essere lo stesso. Continuare?</source>
        <translation>The remote in front of the programmer must be the same one. Go on?</translation>
    </message>
    <message>
        <source>Il lavoro %1 non ha nulla da ripristinare: %2</source>
        <translation>Job %1 has nothing to restore: %2</translation>
    </message>
    <message>
        <source>quello che contiene ora</source>
        <translation>what it holds now</translation>
    </message>
    <message>
        <source>Il giornale dei lavori è danneggiato: i lavori che non si possono leggere sono segnati come tali; non è stato modificato.</source>
        <translation>The job journal is damaged: the jobs that cannot be read are marked as such; it was not changed.</translation>
    </message>
    <message>
        <source>Giornale del negozio: in attesa del primo invio</source>
        <translation>Shop&apos;s journal: waiting for the first send</translation>
    </message>
    <message>
        <source>Giornale del negozio: aggiornato</source>
        <translation>Shop&apos;s journal: up to date</translation>
    </message>
    <message>
        <source>Giornale del negozio: non raggiungibile</source>
        <translation>Shop&apos;s journal: cannot be reached</translation>
    </message>
    <message>
        <source>Giornale del negozio: rifiutato</source>
        <translation>Shop&apos;s journal: refused</translation>
    </message>
    <message>
        <source> - lavori da inviare: %1</source>
        <translation> - jobs not yet sent: %1</translation>
    </message>
    <message>
        <source>Scheda del lavoro n. %1</source>
        <translation>Job sheet no. %1</translation>
    </message>
    <message>
        <source>Assistenza: %1</source>
        <translation>Support: %1</translation>
    </message>
    <message>
        <source>Operazione</source>
        <translation>Job</translation>
    </message>
    <message>
        <source>programmazione</source>
        <translation>programming</translation>
    </message>
    <message>
        <source>lettura</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>ripristino</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>Telecomando originale</source>
        <translation>Original remote</translation>
    </message>
    <message>
        <source>Apparato</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Telecomando Vardo</source>
        <translation>Vardo remote</translation>
    </message>
    <message>
        <source>tipo %1</source>
        <translation>kind %1</translation>
    </message>
    <message>
        <source>non identificato</source>
        <translation>not identified</translation>
    </message>
    <message>
        <source>Telecomando</source>
        <translation>Remote</translation>
    </message>
    <message>
        <source>%1 (tipo %2)</source>
        <translation>%1 (kind %2)</translation>
    </message>
    <message>
        <source>Identificativo</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Sezioni</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Sezione</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Codice scritto</source>
        <translation>Code written</translation>
    </message>
    <message>
        <source>Codice precedente</source>
        <translation>Code before</translation>
    </message>
    <message>
        <source>Codice riletto</source>
        <translation>Code read back</translation>
    </message>
    <message>
        <source>Nessuna sezione registrata</source>
        <translation>No section recorded</translation>
    </message>
    <message>
        <source>non scritto (richiesto %1)</source>
        <translation>not written (asked for %1)</translation>
    </message>
    <message>
        <source>non riconosciuto</source>
        <translation>not recognised</translation>
    </message>
    <message>
        <source>il comando non è partito</source>
        <translation>the command never started</translation>
    </message>
    <message>
        <source>nessuna verifica</source>
        <translation>no verification</translation>
    </message>
    <message>
        <source>verificato: ogni sezione riletta è uguale a quella scritta</source>
        <translation>verified: every section read back as written</translation>
    </message>
    <message>
        <source>NON verificato: una sezione riletta è diversa da quella scritta</source>
        <translation>NOT verified: a section read back differs from what was written</translation>
    </message>
    <message>
        <source>non verificabile: la rilettura non è riuscita</source>
        <translation>could not be verified: the read-back failed</translation>
    </message>
    <message>
        <source>Se il telecomando non funziona come prima, riportatelo al vostro rivenditore insieme a questa scheda: il lavoro è registrato e si può ripetere.</source>
        <translation>If the remote does not work as before, bring it back to your dealer with this sheet: the job is recorded and can be repeated.</translation>
    </message>
    <message>
        <source>Se il telecomando non funziona come prima, riportatelo al vostro rivenditore insieme a questa scheda, oppure chiamate l&apos;assistenza al numero %1: il lavoro è registrato e si può ripetere.</source>
        <translation>If the remote does not work as before, bring it back to your dealer with this sheet, or call support on %1: the job is recorded and can be repeated.</translation>
    </message>
    <message>
        <source>il giornale del negozio su %1 non ha risposto entro %2 s</source>
        <translation>the shop&apos;s journal on %1 did not answer within %2 s</translation>
    </message>
    <message>
        <source>impossibile avviare %1</source>
        <translation>cannot start %1</translation>
    </message>
    <message>
        <source>la lettura del giornale del negozio si è fermata</source>
        <translation>the reading of the shop&apos;s journal stopped</translation>
    </message>
    <message>
        <source>il giornale del negozio è stato letto, ma non capito</source>
        <translation>the shop&apos;s journal was read, but not understood</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>Giorno (gg/mm/aaaa). F4 o Alt+Giù: calendario; Canc: qualsiasi giorno.</source>
        <translation>Day (dd/mm/yyyy). F4 or Alt+Down: calendar; Delete: any day.</translation>
    </message>
    <message>
        <source>Scheda salvata in %1</source>
        <translation>Sheet saved in %1</translation>
    </message>
    <message>
        <source>Lettura del giornale del negozio in corso: sono elencati i lavori di questo banco.</source>
        <translation>Reading the shop&apos;s journal: this counter&apos;s own jobs are listed.</translation>
    </message>
    <message>
        <source>Il giornale del negozio non si può leggere: sono elencati i lavori di questo banco.</source>
        <translation>The shop&apos;s journal cannot be read: this counter&apos;s own jobs are listed.</translation>
    </message>
    <message>
        <source>Il giornale del negozio non risponde: l&apos;elenco può essere incompleto (F5 riprova).</source>
        <translation>The shop&apos;s journal does not answer: the list may be incomplete (F5 tries again).</translation>
    </message>
    <message>
        <source>NON verificato: riletto diverso da quanto scritto in %1</source>
        <translation>NOT verified: read back differently from what was written in %1</translation>
    </message>
    <message>
        <source>arresto dove è sicuro: prima della prima scrittura, o quando il telecomando è scritto e riletto (un altro segnale per fermarsi subito)</source>
        <translation>stopping where it is safe: before the first write, or once the remote is written and read back (signal again to stop at once)</translation>
    </message>
    <message>
        <source>arresto al prossimo scambio: il telecomando può restare scritto a metà</source>
        <translation>stopping at the next exchange: the remote may be left half written</translation>
    </message>
    <message>
        <source>opzione sconosciuta &apos;%1&apos;</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 richiede un valore</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 data due volte</source>
        <translation>%1 given twice</translation>
    </message>
    <message>
        <source>--simulate vuole 1, 2, 3, none o unplugged</source>
        <translation>--simulate takes 1, 2, 3, none or unplugged</translation>
    </message>
    <message>
        <source>--state richiede --simulate</source>
        <translation>--state needs --simulate</translation>
    </message>
    <message>
        <source>--pace vuole immediate o real, con --simulate</source>
        <translation>--pace takes immediate or real, with --simulate</translation>
    </message>
    <message>
        <source>il programmatore è sul bus ma non si può aprire: manca il permesso (installare la regola udev %1)</source>
        <translation>the programmer is on the bus but cannot be opened: no permission (install the udev rule %1)</translation>
    </message>
    <message>
        <source>il lavoro non è stato registrato: %1</source>
        <translation>the job was not recorded: %1</translation>
    </message>
    <message>
        <source>impossibile scrivere lo stato del telecomando simulato: contiene quanto conteneva prima</source>
        <translation>cannot write the simulated remote&apos;s state: it holds what it held before</translation>
    </message>
    <message>
        <source>impossibile scrivere il file di traccia %1</source>
        <translation>cannot write the trace file %1</translation>
    </message>
    <message>
        <source>scegliere almeno una sezione (--tv, --sat, --tv2, --ddt)</source>
        <translation>choose at least one section (--tv, --sat, --tv2, --ddt)</translation>
    </message>
    <message>
        <source>non riscritte: %1</source>
        <translation>not written back: %1</translation>
    </message>
    <message>
        <source>il lavoro %1 non ha niente che si possa riscrivere: il telecomando non è toccato</source>
        <translation>job %1 has nothing that can be written back: the remote is not touched</translation>
    </message>
    <message>
        <source>il lavoro %1 non ha un&apos;istantanea da ripristinare (ce l&apos;ha solo una programmazione o un ripristino che ha letto il telecomando prima di scrivere): il telecomando non è toccato</source>
        <translation>job %1 holds no snapshot to restore (only a program or restore that read the remote before writing does): the remote is not touched</translation>
    </message>
    <message>
        <source>il lavoro %1 ha salvato un telecomando di tipo %2 &quot;%3&quot;; quello davanti è di tipo %4 &quot;%5&quot;: niente scritto</source>
        <translation>job %1 saved a kind %2 remote &quot;%3&quot;; the remote in front is kind %4 &quot;%5&quot;: nothing written</translation>
    </message>
    <message>
        <source>%1 esiste e non è un file normale: non viene sostituito</source>
        <translation>%1 exists and is not a regular file; it is not replaced</translation>
    </message>
    <message>
        <source>impossibile scrivere %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>--drop-section vuole TV, SAT, DVD/TV2 o DDT, con --simulate</source>
        <translation>--drop-section takes TV, SAT, DVD/TV2 or DDT, with --simulate</translation>
    </message>
    <message>
        <source>nessun lavoro %1: %2</source>
        <translation>no job %1: %2</translation>
    </message>
    <message>
        <source>nessun lavoro %1 nel giornale %2</source>
        <translation>no job %1 in the journal %2</translation>
    </message>
    <message>
        <source>impossibile scrivere sullo standard output</source>
        <translation>cannot write to standard output</translation>
    </message>
    <message>
        <source>comando sconosciuto &apos;%1&apos; (vedi vardo-cli --help)</source>
        <translation>unknown command &apos;%1&apos; (see vardo-cli --help)</translation>
    </message>
    <message>
        <source>uso: vardo-cli %1</source>
        <translation>usage: vardo-cli %1</translation>
    </message>
    <message>
        <source>%1 non è lo stato di un telecomando simulato</source>
        <translation>%1 is not a simulated remote&apos;s state</translation>
    </message>
    <message>
        <source>nessun telecomando</source>
        <translation>no remote</translation>
    </message>
    <message>
        <source>un telecomando di tipo %1</source>
        <translation>a kind %1 remote</translation>
    </message>
    <message>
        <source>%1 contiene %2, non %3</source>
        <translation>%1 holds %2, not %3</translation>
    </message>
    <message>
        <source>un file di stato richiede un programmatore simulato</source>
        <translation>a state file needs a simulated programmer</translation>
    </message>
    <message>
        <source>nessun telecomando simulato di tipo %1</source>
        <translation>no simulated remote of kind %1</translation>
    </message>
    <message>
        <source>impossibile bloccare %1</source>
        <translation>cannot lock %1</translation>
    </message>
    <message>
        <source>impossibile aprire il file di traccia %1</source>
        <translation>cannot open the trace file %1</translation>
    </message>
    <message>
        <source>%1 (vedi vardo-cli --help)</source>
        <translation>%1 (see vardo-cli --help)</translation>
    </message>
    <message>
        <source>avviso: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>%1, riga %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>, colonna %1</source>
        <translation>, column %1</translation>
    </message>
    <message>
        <source>%1 contiene il carattere di controllo %2; un testo del catalogo può contenere solo tabulazione, a capo e ritorno carrello</source>
        <translation>%1 holds the control character %2; a catalogue text may hold tab, line feed and carriage return only</translation>
    </message>
    <message>
        <source>impossibile leggere %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>una cartella, non un file</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>non un file normale (un dispositivo, una pipe o un socket)</source>
        <translation>not a regular file (a device, a pipe or a socket)</translation>
    </message>
    <message>
        <source>%1: file vuoto, serve una riga d&apos;intestazione</source>
        <translation>%1: empty file, a header row is needed</translation>
    </message>
    <message>
        <source>: all&apos;intestazione manca la colonna %1</source>
        <translation>: header lacks the column %1</translation>
    </message>
    <message>
        <source>: l&apos;intestazione nomina &apos;%1&apos; dove si attende &apos;%2&apos;</source>
        <translation>: header names &apos;%1&apos; where &apos;%2&apos; is expected</translation>
    </message>
    <message>
        <source>: %1 colonne dove se ne attendono %2</source>
        <translation>: %1 columns where %2 are expected</translation>
    </message>
    <message>
        <source>: %1 della voce %2 (&apos;%3&apos;) è lungo %4 caratteri, il campo ne contiene %5</source>
        <translation>: %1 of entry %2 (&apos;%3&apos;) is %4 characters long, the field holds %5</translation>
    </message>
    <message>
        <source>: &apos;%1&apos; non è un numero intero da -32768 a 32767</source>
        <translation>: &apos;%1&apos; is not a whole number from -32768 to 32767</translation>
    </message>
    <message>
        <source>%1: nessuna voce dopo l&apos;intestazione; un catalogo ne richiede almeno una</source>
        <translation>%1: no entries after the header; a catalogue needs at least one</translation>
    </message>
    <message>
        <source>: il blocco di &apos;%1&apos; inizia qui e contiene %2 voci; Num_Voci %3 è sostituito da %2</source>
        <translation>: the block of &apos;%1&apos; starts here and holds %2 entries; Num_Voci %3 is replaced by %2</translation>
    </message>
    <message>
        <source>il catalogo non si caricherebbe: </source>
        <translation>the catalogue would not load: </translation>
    </message>
    <message>
        <source>build vuole FILE.csv OUT.dat</source>
        <translation>build takes FILE.csv OUT.dat</translation>
    </message>
    <message>
        <source>dump vuole FILE.dat</source>
        <translation>dump takes FILE.dat</translation>
    </message>
    <message>
        <source>voce %1: </source>
        <translation>entry %1: </translation>
    </message>
    <message>
        <source>; non viene scritto niente</source>
        <translation>; nothing is dumped</translation>
    </message>
    <message>
        <source>check vuole FILE.dat</source>
        <translation>check takes FILE.dat</translation>
    </message>
    <message>
        <source>blocco di marca &apos;%1&apos; alla voce %2: Num_Voci è %3, ma la serie di voci con questa marca è lunga %4</source>
        <translation>brand block &apos;%1&apos; at entry %2: Num_Voci is %3, but the run of entries with this brand is %4 long</translation>
    </message>
    <message>
        <source>generate vuole --entries N --seed S OUT.dat</source>
        <translation>generate takes --entries N --seed S OUT.dat</translation>
    </message>
    <message>
        <source>build, dump, check o generate?</source>
        <translation>build, dump, check or generate?</translation>
    </message>
    <message>
        <source>comando di catalogo sconosciuto &apos;%1&apos;</source>
        <translation>unknown catalogue command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 (nessun lavoro registrato lì finora)</source>
        <translation>%1 (no job recorded there yet)</translation>
    </message>
    <message>
        <source>--limit vuole un numero positivo</source>
        <translation>--limit takes a positive number</translation>
    </message>
    <message>
        <source>la riga di marca &apos;%1&apos; non è una riga dell&apos;elenco delle marche (da 0 a %2)</source>
        <translation>brand line &apos;%1&apos; is not a line of the brand list (0 to %2)</translation>
    </message>
    <message>
        <source>la ricerca elenca modelli per questo testo (vedi search); i suggerimenti si danno solo quando non ne elenca nessuno</source>
        <translation>the search lists models for this text (see search); suggestions are made only when it lists none</translation>
    </message>
    <message>
        <source>la voce &apos;%1&apos; non è una voce del catalogo (da 0 a %2)</source>
        <translation>entry &apos;%1&apos; is not an entry of the catalogue (0 to %2)</translation>
    </message>
    <message>
        <source>nessuna stampante: questo vardo-cli stampa attraverso CUPS, che questo sistema non ha</source>
        <translation>no printer: this vardo-cli prints through CUPS, which this system has not</translation>
    </message>
    <message>
        <source>nessuna stampante: questo vardo-cli stampa attraverso CUPS, che questo sistema non ha (coda &apos;%1&apos;)</source>
        <translation>no printer: this vardo-cli prints through CUPS, which this system has not (queue &apos;%1&apos;)</translation>
    </message>
    <message>
        <source>nessuna stampante: il sistema non ha una coda di stampa predefinita (%1); indicarne una dopo --print</source>
        <translation>no printer: the system has no default print queue (%1); name one after --print</translation>
    </message>
    <message>
        <source>nessuna coda di stampa &apos;%1&apos; (%2)</source>
        <translation>no print queue &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>la scheda non si è potuta mandare alla coda di stampa &apos;%1&apos;: %2</source>
        <translation>the sheet could not be sent to print queue &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>non è UTF-8 valido</source>
        <translation>not valid UTF-8</translation>
    </message>
    <message>
        <source>più di %1 colonne</source>
        <translation>more than %1 columns</translation>
    </message>
    <message>
        <source>un campo tra virgolette non viene mai chiuso</source>
        <translation>a quoted field is never closed</translation>
    </message>
    <message>
        <source>testo dopo le virgolette di chiusura di un campo</source>
        <translation>text after the closing quote of a field</translation>
    </message>
    <message>
        <source>virgolette dentro un campo che non inizia con le virgolette (mettere il campo tra virgolette e raddoppiare le virgolette)</source>
        <translation>a quote inside a field that does not start with a quote (quote the field and double the quote)</translation>
    </message>
    <message>
        <source>programmatore simulato</source>
        <translation>simulated programmer</translation>
    </message>
    <message>
        <source>trovato sul bus USB (0c70:0065)</source>
        <translation>found on the USB bus (0c70:0065)</translation>
    </message>
    <message>
        <source>non trovato: collegare il programmatore USB Vardo (0c70:0065), o provare un&apos;altra porta USB</source>
        <translation>not found: plug the Vardo USB programmer (0c70:0065) in, or try another USB port</translation>
    </message>
    <message>
        <source>non serve al programmatore simulato</source>
        <translation>not needed by the simulated programmer</translation>
    </message>
    <message>
        <source>non installata, ma il programmatore si apre per questo utente</source>
        <translation>not installed, but the programmer opens for this user</translation>
    </message>
    <message>
        <source>non installata: installare il pacchetto vardo (mette la regola in %1), o copiare 70-vardo-programmatore.rules dalla cartella packaging dei sorgenti in /etc/udev/rules.d/; eseguire &apos;udevadm control --reload-rules&apos; come root e ricollegare il programmatore</source>
        <translation>not installed: install the vardo package (it puts the rule in %1), or copy 70-vardo-programmatore.rules from the source&apos;s packaging folder to /etc/udev/rules.d/; run &apos;udevadm control --reload-rules&apos; as root and plug the programmer in again</translation>
    </message>
    <message>
        <source>nessun programmatore da aprire</source>
        <translation>no programmer to open</translation>
    </message>
    <message>
        <source>il programmatore si apre</source>
        <translation>the programmer opens</translation>
    </message>
    <message>
        <source>manca il permesso di aprire il programmatore: installare la regola udev %1, poi ricollegare il programmatore</source>
        <translation>no permission to open the programmer: install the udev rule %1, then plug the programmer in again</translation>
    </message>
    <message>
        <source>il programmatore non si raggiunge</source>
        <translation>the programmer cannot be reached</translation>
    </message>
    <message>
        <source>tipo %1, identificazione &quot;%2&quot;</source>
        <translation>kind %1, identification &quot;%2&quot;</translation>
    </message>
    <message>
        <source>nessun telecomando ha risposto: tenere il telecomando, con batterie buone, davanti al programmatore e rieseguire</source>
        <translation>no remote answered: hold the remote, with good batteries, in front of the programmer and run again</translation>
    </message>
    <message>
        <source>il telecomando ha risposto ma non è stato identificato (%1): tenerlo fermo davanti al programmatore e rieseguire</source>
        <translation>the remote answered but was not identified (%1): hold it still in front of the programmer and run again</translation>
    </message>
    <message>
        <source>%1 (non c&apos;è ancora: lo crea il primo lavoro)</source>
        <translation>%1 (not there yet: the first job creates it)</translation>
    </message>
    <message>
        <source>%1: conservare il file per l&apos;assistenza, o indicarne un altro con --journal</source>
        <translation>%1: keep the file for support, or give another with --journal</translation>
    </message>
    <message>
        <source>%1: indicare un file scrivibile con --journal, o liberarne la cartella</source>
        <translation>%1: give a writable file with --journal, or free its folder</translation>
    </message>
    <message>
        <source>%1: %2 voci</source>
        <translation>%1: %2 entries</translation>
    </message>
    <message>
        <source>%1: indicare la cartella del programma con --folder, o reinstallare il catalogo</source>
        <translation>%1: give the program folder with --folder, or reinstall the catalogue</translation>
    </message>
    <message>
        <source>il programmatore non si è potuto preparare (vedi sopra)</source>
        <translation>the programmer could not be prepared (see above)</translation>
    </message>
    <message>
        <source>si legge il giornale del negozio %1: i suoi numeri di lavoro sono del negozio; restore, sheet e history show prendono i numeri di questo banco o l&apos;UID di un lavoro</source>
        <translation>reading the shop&apos;s journal %1: its job numbers are the shop&apos;s; restore, sheet and history show take this counter&apos;s numbers or a job&apos;s UID</translation>
    </message>
    <message>
        <source>%1; si elenca invece il giornale di questo banco</source>
        <translation>%1; listing this counter&apos;s own journal instead</translation>
    </message>
    <message>
        <source>l&apos;impostazione giornale_server non si può usare</source>
        <translation>the giornale_server setting cannot be used</translation>
    </message>
    <message>
        <source>nessun giornale del negozio impostato (giornale_server)</source>
        <translation>no shop&apos;s journal is set (giornale_server)</translation>
    </message>
    <message>
        <source>%1: controllare giornale_server, la rete e il file delle password</source>
        <translation>%1: check giornale_server, the network and the password file</translation>
    </message>
    <message>
        <source>il server non si raggiunge</source>
        <translation>the server cannot be reached</translation>
    </message>
    <message>
        <source>%1 come %2</source>
        <translation>%1 as %2</translation>
    </message>
    <message>
        <source>non cifrato, su questa macchina</source>
        <translation>not encrypted, on this machine</translation>
    </message>
    <message>
        <source>non cifrato: impostare sslmode=verify-full e la CA del server (sslrootcert)</source>
        <translation>not encrypted: set sslmode=verify-full and the server&apos;s CA (sslrootcert)</translation>
    </message>
    <message>
        <source>il database non contiene un giornale: il suo amministratore esegue ciò che stampa vardo-cli journal server-sql</source>
        <translation>the database holds no journal: its administrator runs what vardo-cli journal server-sql prints</translation>
    </message>
    <message>
        <source>versione dello schema %1, quella di questo programma è %2: %3</source>
        <translation>schema version %1, this program&apos;s is %2: %3</translation>
    </message>
    <message>
        <source>aggiornare vardo a questo banco</source>
        <translation>update vardo at this counter</translation>
    </message>
    <message>
        <source>l&apos;amministratore esegue ciò che stampa vardo-cli journal server-sql</source>
        <translation>the administrator runs what vardo-cli journal server-sql prints</translation>
    </message>
    <message>
        <source>versione %1</source>
        <translation>version %1</translation>
    </message>
    <message>
        <source>il ruolo %1 non può aggiungere o leggere i lavori del negozio: GRANT vardo_banco a esso</source>
        <translation>the role %1 cannot add or read the shop&apos;s jobs: GRANT vardo_banco TO it</translation>
    </message>
    <message>
        <source>il ruolo %1 può cambiare o togliere record: al ruolo di un banco va concesso solo vardo_banco</source>
        <translation>the role %1 can change or remove records: a counter&apos;s role must only be granted vardo_banco</translation>
    </message>
    <message>
        <source>la sicurezza per riga è spenta su vardo.lavori: eseguire di nuovo journal server-sql</source>
        <translation>row-level security is off on vardo.lavori: run journal server-sql again</translation>
    </message>
    <message>
        <source>il ruolo di accesso %1 non è il nome di questo banco %2: il server prende i record di un banco solo sotto il suo ruolo</source>
        <translation>the login role %1 is not this counter&apos;s name %2: the server takes a counter&apos;s records only under its own role</translation>
    </message>
    <message>
        <source>aggiunge e legge, nessuna modifica</source>
        <translation>adds and reads, no changes</translation>
    </message>
    <message>
        <source>nessun giornale del negozio impostato: giornale_server nelle impostazioni, o --journal-server</source>
        <translation>no shop&apos;s journal is set: giornale_server in the settings, or --journal-server</translation>
    </message>
    <message>
        <source>--lang vuole una di: %1</source>
        <translation>--lang takes one of: %1</translation>
    </message>
    <message>
        <source>troppe voci per un indice di voce a 32 bit</source>
        <translation>too many entries for a 32-bit entry index</translation>
    </message>
    <message>
        <source>il blocco di marca &apos;%1&apos; ha %2 voci, più di quante Num_Voci ne possa contenere (32767)</source>
        <translation>brand block &apos;%1&apos; has %2 entries, more than Num_Voci can hold (32767)</translation>
    </message>
    <message>
        <source>blocco di marca &apos;%1&apos;: Num_Voci %2 va oltre l&apos;ultima voce %3</source>
        <translation>brand block &apos;%1&apos;: Num_Voci %2 reaches past the last entry %3</translation>
    </message>
    <message>
        <source>nessun programmatore con cui parlare</source>
        <translation>no programmer to talk to</translation>
    </message>
    <message>
        <source>il codice &quot;%1&quot; non può dare il nome a un file dati</source>
        <translation>the code &quot;%1&quot; cannot name a data file</translation>
    </message>
    <message>
        <source>impossibile aprire %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>  vardo-cli catalogue build FILE.csv OUT.dat     catalogo da un CSV UTF-8
  vardo-cli catalogue dump FILE.dat              il catalogo come CSV
  vardo-cli catalogue check FILE.dat             verifica e conta
  vardo-cli catalogue generate --entries N --seed S OUT.dat
                                                 catalogo sintetico
</source>
        <translation>  vardo-cli catalogue build FILE.csv OUT.dat     catalogue from a UTF-8 CSV
  vardo-cli catalogue dump FILE.dat              the catalogue as CSV
  vardo-cli catalogue check FILE.dat             validate and count
  vardo-cli catalogue generate --entries N --seed S OUT.dat
                                                 synthetic catalogue
</translation>
    </message>
    <message>
        <source>  vardo-cli brands FILE.dat                      elenco delle marche: RIGA&lt;TAB&gt;VOCE
</source>
        <translation>  vardo-cli brands FILE.dat                      brand list: LINE&lt;TAB&gt;ENTRY
</translation>
    </message>
    <message>
        <source>  vardo-cli search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]
                                                 ricerca dei modelli: VOCE&lt;TAB&gt;MODELLO
</source>
        <translation>  vardo-cli search FILE.dat (--all | --brand LINE | --brand-name NAME) [MODEL TEXT]
                                                 model search: ENTRY&lt;TAB&gt;MODEL
</translation>
    </message>
    <message>
        <source>  vardo-cli suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT
                                                 quando la ricerca non elenca niente, i
                                                 modelli a poche modifiche di distanza:
                                                 VOCE&lt;TAB&gt;MODELLO&lt;TAB&gt;DISTANZA
</source>
        <translation>  vardo-cli suggest FILE.dat (--all | --brand LINE | --brand-name NAME) TEXT
                                                 when the search lists nothing, the
                                                 models a small edit away:
                                                 ENTRY&lt;TAB&gt;MODEL&lt;TAB&gt;DISTANCE
</translation>
    </message>
    <message>
        <source>  vardo-cli resolve FILE.dat ENTRY               ciò che ricevono le finestre dei risultati
</source>
        <translation>  vardo-cli resolve FILE.dat ENTRY               what the result windows receive
</translation>
    </message>
    <message>
        <source>  vardo-cli code TEXT                            scompone un codice
</source>
        <translation>  vardo-cli code TEXT                            take a code apart
</translation>
    </message>
    <message>
        <source>  vardo-cli program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]
                    [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                    [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
                    [--no-verify]
</source>
        <translation>  vardo-cli program --folder DIR [--tv CODE] [--sat CODE] [--tv2 CODE] [--ddt CODE]
                    [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                    [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
                    [--no-verify]
</translation>
    </message>
    <message>
        <source>  vardo-cli read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                 [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
</source>
        <translation>  vardo-cli read [--simulate 1|2|3|none|unplugged] [--state FILE] [--trace FILE]
                 [--pace immediate|real] [--journal FILE] [--drop-section SECTION]
</translation>
    </message>
    <message>
        <source>  vardo-cli restore JOB --folder DIR [--simulate 1|2|3|none|unplugged] [--state FILE]
                    [--trace FILE] [--pace immediate|real] [--journal FILE] [--no-verify]
                                                 riscrive ciò che il telecomando conteneva
                                                 prima del lavoro JOB (il suo numero o UID)
</source>
        <translation>  vardo-cli restore JOB --folder DIR [--simulate 1|2|3|none|unplugged] [--state FILE]
                    [--trace FILE] [--pace immediate|real] [--journal FILE] [--no-verify]
                                                 write back what the remote held
                                                 before job JOB (its number or UID)
</translation>
    </message>
    <message>
        <source>  vardo-cli sheet JOB OUT.pdf [--lang it|en] [--journal FILE] [--folder DIR]
                                                 la scheda di lavoro del cliente (PDF A4)
  vardo-cli sheet JOB --print [QUEUE] [--lang it|en] [--journal FILE]
                   [--folder DIR]                la stessa pagina a una stampante
</source>
        <translation>  vardo-cli sheet JOB OUT.pdf [--lang it|en] [--journal FILE] [--folder DIR]
                                                 the customer&apos;s job sheet (A4 PDF)
  vardo-cli sheet JOB --print [QUEUE] [--lang it|en] [--journal FILE]
                   [--folder DIR]                the same page to a printer
</translation>
    </message>
    <message>
        <source>  vardo-cli doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR]
                   [--journal FILE] [--journal-server CONNINFO]
                                                 controlla programmatore, telecomando, giornale,
                                                 giornale del negozio e catalogo, con il rimedio
</source>
        <translation>  vardo-cli doctor [--simulate 1|2|3|none|unplugged] [--state FILE] [--folder DIR]
                   [--journal FILE] [--journal-server CONNINFO]
                                                 check programmer, remote, journal,
                                                 the shop&apos;s journal and catalogue, with the fix
</translation>
    </message>
    <message>
        <source>  vardo-cli journal server-sql                   lo schema del giornale del negozio, per psql
  vardo-cli journal status [--journal FILE] [--journal-server CONNINFO]
                                                 i record non ancora inviati, lo stato del server
  vardo-cli journal sync [--check] [--journal FILE] [--journal-server CONNINFO]
                                                 li invia ora (--check: invia di nuovo
                                                 ciò che manca al server)
</source>
        <translation>  vardo-cli journal server-sql                   the shop&apos;s journal schema, for psql
  vardo-cli journal status [--journal FILE] [--journal-server CONNINFO]
                                                 records not yet sent, the server&apos;s state
  vardo-cli journal sync [--check] [--journal FILE] [--journal-server CONNINFO]
                                                 send them now (--check: send again
                                                 what the server lacks)
</translation>
    </message>
    <message>
        <source>vardo-cli: strumenti a riga di comando del catalogo e del programmatore Vardo

uso:
</source>
        <translation>vardo-cli: command-line tools of the Vardo catalogue and programmer

usage:
</translation>
    </message>
    <message>
        <source>  vardo-cli history [--limit N] [--json] [--counter NAME] [--search TEXT]
                    [--from DAY] [--to DAY] [--before JOB] [--journal FILE]
                    [--journal-server CONNINFO] [--server-only]
                                                 il giornale dei lavori, dal più recente
  vardo-cli history show JOB [--json] [--journal FILE] [--journal-server CONNINFO]
                                                 un lavoro per intero
</source>
        <translation>  vardo-cli history [--limit N] [--json] [--counter NAME] [--search TEXT]
                    [--from DAY] [--to DAY] [--before JOB] [--journal FILE]
                    [--journal-server CONNINFO] [--server-only]
                                                 the job journal, newest first
  vardo-cli history show JOB [--json] [--journal FILE] [--journal-server CONNINFO]
                                                 one job in full
</translation>
    </message>
    <message>
        <source>
program, read e restore registrano un lavoro ciascuno nel giornale (--journal
FILE, altrimenti giornale.sqlite nella cartella dei dati dell&apos;utente); un
lavoro il cui record non si può scrivere viene eseguito lo stesso, e lo dice
sullo standard error. Prima di scrivere, program legge ciò che il telecomando
contiene (l&apos;istantanea, tenuta nel record); dopo un&apos;esecuzione finita bene
rilegge il telecomando e confronta (--no-verify: no). restore JOB riscrive le
sezioni che l&apos;istantanea del lavoro JOB conteneva, dai file dati di --folder,
solo sullo stesso telecomando (tipo e identificazione); nomina le sezioni che
non può riscrivere (vuote prima, senza file dati) e non ne scrive nessuna.
--drop-section TV, SAT, DVD/TV2 o DDT fa perdere quella sezione al telecomando
simulato quando si chiude la sessione che l&apos;ha programmato.

history stampa ID, TIME, COMMAND, KIND, IDENTIFICATION, RESULT (l&apos;esito finale
del lavoro), VERIFICATION, WRITTEN, AFTER, UID, BEFORE, NAMES_BEFORE,
NAMES_AFTER e DIFFERING: i codici in WRITTEN, AFTER e BEFORE, i nomi letti dal
telecomando in NAMES_BEFORE e NAMES_AFTER (SEZIONE=VALORE;..., un &quot;;&quot; o &quot;=&quot; in
un valore scritto \x3B o \x3D, &quot;?&quot; un codice che non si è potuto distinguere),
le sezioni che non si sono verificate o non sono state ripristinate in
DIFFERING (a,b). Un record che non si può leggere è elencato con il comando
&quot;unreadable&quot; e nient&apos;altro, il motivo sullo standard error, e il resto è
elencato. Con --json un oggetto per riga con id, uid, time (ISO 8601), command
(program, read, restore), kind, identification, result, result_text (con le
sezioni interessate), verified (true, false o null), verification, differing,
before, chosen, written, after (nome di sezione e codice, le sezioni assenti
tralasciate), names_before, names_after (nome di sezione e nome letto),
catalogue_version, brand, model, entry, family (la famiglia di telecomandi
della finestra dei risultati da cui il lavoro è stato programmato, null se
non si sa), duration_ms e trace; un record
illeggibile è {&quot;id&quot;:N,&quot;unreadable&quot;:MOTIVO}. Un testo più lungo di 1000
caratteri è tagliato e finisce con U+2026. history, history show e sheet
leggono soltanto il giornale (non creano, migrano, mettono da parte né cambiano
mai un file) e lo leggono anche in una cartella di sola lettura o su un disco
pieno; doctor fa i controlli che un lavoro fa prima di registrare, senza
cambiare niente.
Con un giornale del negozio impostato (giornale_server, o --journal-server)
history elenca i lavori di tutti i banchi dal server, numerati dal server, con
COUNTER in fondo (counter in JSON); --counter NOME tiene quelli di un banco.
Quando il server non si può leggere lo dice sullo standard error ed elenca il
giornale di questo banco; con --server-only non elenca niente ed esce con 75
(non si raggiunge) o 77 (ha risposto e rifiutato). --search TEXT tiene i
lavori la cui marca, modello, identificazione o codice di una sezione
contiene TEXT (maiuscole a parte), --from e --to DAY (AAAA-MM-GG, giorni
locali, entrambi compresi) quelli iniziati da o fino a quel giorno, --before
JOB quelli numerati sotto JOB (la pagina successiva dopo un --limit).

journal sync copia i record del giornale di questo banco che il giornale del
negozio (giornale_server nelle impostazioni, o --journal-server: una stringa di
connessione libpq senza password, che va nel file delle password o dei
servizi di libpq) non contiene ancora; banco nelle impostazioni, o --counter,
dà il nome a questo banco (predefinito: il nome dell&apos;host). Esce con 0 quando
ogni record è sul server, 75 quando il server non si raggiunge (niente va
perso: riprovare più tardi), 77 quando ha risposto e rifiutato (diritti,
schema), 78 per un&apos;impostazione che non si può usare e 74 quando il giornale
locale non si può leggere. journal status stampa unsent&lt;TAB&gt;N,
counter&lt;TAB&gt;NOME e server&lt;TAB&gt;ok|unreachable|refused|none&lt;TAB&gt;perché.

L&apos;uscita è separata da tabulazioni, un record per riga: in ogni campo, e in
ogni valore che un messaggio cita, una barra rovesciata, tabulazione, a capo o
ritorno carrello è scritta \\, \t, \n o \r, ogni altro carattere di controllo
\xHH (U+0000..U+001F, U+007F..U+009F), un separatore di riga o di paragrafo, un
carattere di formato (controlli bidi come U+202E, giuntori di ampiezza zero,
U+FEFF) o un surrogato isolato \uXXXX, un carattere di formato oltre U+FFFF
\UXXXXXXXX.

Stati d&apos;uscita dei comandi del catalogo (brands, search, suggest, resolve,
code e catalogue build, dump, check, generate), con il messaggio sullo
standard error:
  0   riuscito
  1   un rifiuto (niente trovato, nessun suggerimento, una voce di rinvio)
  2   input errato: un catalogo o un CSV mancante o malformato, uno che non è
      un file normale, un testo con un carattere di controllo diverso da
      tabulazione e a capo (build, dump), una voce o riga di marca che il
      catalogo non ha
  64  una riga di comando errata (ogni comando)
  74  lo standard output o OUT non si è potuto scrivere (disco pieno,
      /dev/full, un OUT che esiste e non è un file normale)
program, read e restore escono con l&apos;esito del lavoro, lo stesso che la
finestra mostra e il giornale registra (0 programmato, 6 letto, 1..17 un
fallimento dell&apos;esecuzione; 18 la verifica ha trovato il telecomando diverso
da come scritto, 19 la verifica non ha potuto leggere il telecomando, 20
restore ha trovato un telecomando diverso da quello del lavoro, 21 restore non
aveva niente da riscrivere (il telecomando non è toccato), 22 restore è stato
eseguito ma il telecomando non contiene di nuovo l&apos;istantanea, 23 fermato da
un secondo segnale dopo l&apos;inizio della scrittura, 24 lo stato del telecomando
simulato non si è potuto tenere); 128 + il segnale (130 SIGINT, 143 SIGTERM,
129 SIGHUP) quando un segnale ha fermato il lavoro prima che scrivesse
qualcosa; 64 per una riga di comando errata o un codice da cui non si può
nominare un file dati; 66 quando il JOB di restore non è nel giornale; 74
quando il file di stato o di traccia non si può usare o lo standard output non
si può scrivere. Un primo SIGINT, SIGTERM o SIGHUP ferma un lavoro che non ha
ancora scritto niente, e altrimenti lo lascia finire e verificare; un secondo
lo ferma allo scambio successivo. Ogni lavoro è registrato.
sheet scrive un lavoro del giornale come una pagina PDF A4 in una delle lingue
del programma (--lang, altrimenti la lingua del sistema), con il nome
dell&apos;azienda e il numero di assistenza delle impostazioni (azienda,
assistenza in vardo.ini di --folder, altrimenti della cartella di vardo-cli,
sostituiti dal vardo.ini dell&apos;utente) e, quando il catalogo di quella cartella
ha ancora la voce del lavoro, il tipo del telecomando originale. OUT è scritto
come i comandi del catalogo scrivono i loro. Il giornale è soltanto letto (mai
creato o cambiato). Esce con 0, 1 quando JOB non è nel giornale o non c&apos;è un
giornale, 64 per una riga di comando errata (--lang diversa dalle lingue del
programma) e 74 quando il giornale non si può leggere (bloccato, danneggiato,
più recente) o OUT non si può scrivere. Con --print la stessa pagina PDF va
alla coda di stampa QUEUE, altrimenti alla coda predefinita del sistema, e si
stampano la coda e il lavoro; esce con 69 quando non c&apos;è quella coda (o una
predefinita) e 74 quando il lavoro non si può inviare.
history esce con 0, 1 quando JOB non è nel giornale o non c&apos;è un giornale, 64
per una riga di comando errata e 74 quando il giornale non si può leggere o è
danneggiato (ciò che si può leggere viene elencato prima) o ha accanto un -wal
che non è il suo; history show esce con 74 per un lavoro che non si può
leggere. doctor stampa NOME&lt;TAB&gt;ok|FAIL|skip&lt;TAB&gt;ciò che ha trovato o cosa
fare, un controllo per riga, ed esce con 0 quando nessuno è fallito, 1
altrimenti.
</source>
        <translation>
program, read and restore record one job each in the journal (--journal
FILE, else giornale.sqlite in the user&apos;s data folder); a job whose record
cannot be written still runs, and says so on standard error. Before it
writes, program reads what the remote holds (the snapshot, kept in the
record); after a run that ended well it reads the remote again and compares
(--no-verify: not). restore JOB writes back the sections job JOB&apos;s snapshot
held, from the data files of --folder, to the same remote only (kind and
identification); it names the sections it cannot write back (empty before,
no data file) and writes none of those. --drop-section TV, SAT,
DVD/TV2 or DDT makes the simulated remote lose that section when the session
that programmed it closes.

history prints ID, TIME, COMMAND, KIND, IDENTIFICATION, RESULT (the job&apos;s
final outcome), VERIFICATION, WRITTEN, AFTER, UID, BEFORE, NAMES_BEFORE,
NAMES_AFTER and DIFFERING: codes in WRITTEN, AFTER and BEFORE, the names read
from the remote in NAMES_BEFORE and NAMES_AFTER (SECTION=VALUE;..., a &quot;;&quot; or
&quot;=&quot; in a value written \x3B or \x3D, &quot;?&quot; a code that could not be told),
the sections that did not verify or were not restored in DIFFERING (a,b). A
record that cannot be read is listed with the command &quot;unreadable&quot; and
nothing else, the reason on standard error, and the rest is listed. With
--json one object per line with id, uid, time (ISO 8601), command (program,
read, restore), kind, identification, result, result_text (with the sections
concerned), verified (true, false or null), verification, differing, before,
chosen, written, after (section name to code, absent sections left out),
names_before, names_after (section name to name read), catalogue_version,
brand, model, entry, family (the remote family of the result window the
job was programmed from, null when not known), duration_ms and trace; an
unreadable record is
{&quot;id&quot;:N,&quot;unreadable&quot;:REASON}. A text longer than 1000 characters is cut and
ends with U+2026. history, history show and sheet only read the journal
(never create, migrate, set aside or change a file) and read it in a
read-only folder or on a full disk; doctor makes the checks a job makes
before it records, without changing anything.
With a shop&apos;s journal set (giornale_server, or --journal-server) history
lists every counter&apos;s jobs from the server, numbered by the server, with
COUNTER last (counter in JSON); --counter NAME keeps one counter&apos;s. When the
server cannot be read it says so on standard error and lists this counter&apos;s
own journal; with --server-only it lists nothing and exits 75 (cannot be
reached) or 77 (answered and refused). --search TEXT keeps the jobs whose
brand, model, identification or a section&apos;s code holds TEXT (case aside),
--from and --to DAY (YYYY-MM-DD, local days, both included) those started
from or to that day, --before JOB those numbered below JOB (the next page
after a --limit).

journal sync copies the records of this counter&apos;s journal that the shop&apos;s
journal (giornale_server in the settings, or --journal-server: a libpq
connection string without a password, which goes in libpq&apos;s password or
service file) does not hold yet; banco in the settings, or --counter, names
this counter (default: the host name). It exits 0 when every record is on the server, 75 when the
server cannot be reached (nothing is lost: try later), 77 when it answered
and refused (rights, schema), 78 for a setting that cannot be used and 74
when the local journal cannot be read. journal status prints unsent&lt;TAB&gt;N,
counter&lt;TAB&gt;NAME and server&lt;TAB&gt;ok|unreachable|refused|none&lt;TAB&gt;why.

Output is tab-separated, one record a line: in every field, and in every value
a message quotes, a backslash, tab, line feed or carriage return is written as
\\, \t, \n or \r, any other control character as \xHH (U+0000..U+001F,
U+007F..U+009F), a line or paragraph separator, a format character (bidi
controls such as U+202E, zero-width joiners, U+FEFF) or a lone surrogate as
\uXXXX, a format character past U+FFFF as \UXXXXXXXX.

Exit statuses of the catalogue commands (brands, search, suggest, resolve,
code and catalogue build, dump, check, generate), with the message on
standard error:
  0   success
  1   a refusal (nothing found, no suggestion, a redirect entry)
  2   bad input: a missing or malformed catalogue or CSV, one that is not a
      regular file, a text with a control character other than tab and line
      breaks (build, dump), an entry or brand line that the catalogue does
      not have
  64  a wrong command line (every command)
  74  standard output or OUT could not be written (full disk, /dev/full, an
      OUT that exists and is not a regular file)
program, read and restore exit with the job&apos;s outcome, the same the window
shows and the journal records (0 programmed, 6 read, 1..17 a failure of the
run; 18 the verification found the remote otherwise than written, 19 the
verification could not read the remote, 20 restore found another remote than
the job&apos;s, 21 restore had nothing it could write back (the remote is not
touched), 22 restore ran but the remote does not hold the snapshot again, 23
stopped by a second signal after writing had begun, 24 the simulated remote&apos;s
state could not be kept); 128 + the signal (130 SIGINT, 143 SIGTERM, 129
SIGHUP) when a signal stopped the job before it wrote anything; 64 for a wrong
command line or a code no data file can be named after; 66 when restore&apos;s JOB
is not in the journal; 74 when the state or trace file cannot be used or
standard output cannot be written. A first SIGINT, SIGTERM or SIGHUP stops a
job that has written nothing yet, and otherwise lets it finish and verify; a
second stops it at the next exchange. Every job is recorded.
sheet writes one job of the journal as an A4 PDF page in one of the program&apos;s
languages (--lang, else the system&apos;s language), with the company name and support
number of the settings (azienda, assistenza in vardo.ini of --folder, else of
vardo-cli&apos;s own folder, overridden by the user&apos;s vardo.ini) and, when that
folder&apos;s catalogue still has the job&apos;s entry, the original remote&apos;s type. OUT
is written as the catalogue commands write theirs. The journal is only read
(never created or changed). It exits 0, 1 when JOB is not in the journal or
there is no journal, 64 for a wrong command line (--lang other than the program&apos;s languages)
and 74 when the journal cannot be read (locked, damaged, newer) or OUT cannot
be written. With --print the same PDF page goes to the print queue QUEUE, else
to the system&apos;s default queue, and the queue and job are printed; it exits 69
when there is no such queue (or no default one) and 74 when the job cannot be
sent.
history exits 0, 1 when JOB is not in the journal or there is no journal, 64
for a wrong command line and 74 when the journal cannot be read or is damaged
(what can be read is listed first) or has a -wal beside it that is not its
own; history show exits 74 for a job that cannot be read. doctor prints NAME&lt;TAB&gt;ok|FAIL|skip&lt;TAB&gt;
what it found or what to do, one check a line, and exits 0 when none failed,
1 otherwise.
</translation>
    </message>
    <message>
        <source>l&apos;invio si è fermato</source>
        <translation>the send stopped</translation>
    </message>
    <message>
        <source>il giornale del negozio è aggiornato</source>
        <translation>the shop&apos;s journal is up to date</translation>
    </message>
    <message>
        <source>il giornale del negozio non si raggiunge: %1</source>
        <translation>the shop&apos;s journal cannot be reached: %1</translation>
    </message>
    <message>
        <source>il giornale del negozio ha rifiutato: %1</source>
        <translation>the shop&apos;s journal refused: %1</translation>
    </message>
    <message>
        <source>Programmatore sconosciuto nelle impostazioni (programmatore=%1): usare hidapi, simulato1, simulato2, simulato3 o simulato-vuoto.</source>
        <translation>Unknown programmer in the settings (programmatore=%1): use hidapi, simulato1, simulato2, simulato3 or simulato-vuoto.</translation>
    </message>
    <message>
        <source>impossibile avviare %1 per la scheda: %2</source>
        <translation>cannot start %1 for the sheet: %2</translation>
    </message>
    <message>
        <source>scrivere la connessione come coppie chiave=valore (host=... dbname=...), non come URI</source>
        <translation>write the connection as keyword=value pairs (host=... dbname=...), not as a URI</translation>
    </message>
    <message>
        <source>non è un elenco di coppie chiave=valore</source>
        <translation>it is not a list of keyword=value pairs</translation>
    </message>
    <message>
        <source>un valore tra virgolette non è chiuso</source>
        <translation>a quoted value is not closed</translation>
    </message>
    <message>
        <source>il server del giornale del negozio non si può usare: %1</source>
        <translation>the shop&apos;s journal server cannot be used: %1</translation>
    </message>
    <message>
        <source>l&apos;impostazione del server del giornale del negozio contiene una password: togliere password= e mettere la password nel file delle password di libpq (~/.pgpass, o il file che passfile= nomina) o in un file di servizio (service=)</source>
        <translation>the shop&apos;s journal server setting holds a password: remove password= from it and put the password in libpq&apos;s password file (~/.pgpass, or the file passfile= names) or in a service file (service=)</translation>
    </message>
    <message>
        <source>l&apos;impostazione del server del giornale del negozio non può contenere un punto e virgola (%1)</source>
        <translation>the shop&apos;s journal server setting cannot hold a semicolon (%1)</translation>
    </message>
    <message>
        <source>questo banco non ha un nome: impostare banco</source>
        <translation>this counter has no name: set banco</translation>
    </message>
    <message>
        <source>la connessione al server del giornale del negozio %1 può non essere cifrata (sslmode=%2): lavori e accessi attraversano la rete leggibili; usare sslmode=verify-full</source>
        <translation>the connection to the shop&apos;s journal server %1 may not be encrypted (sslmode=%2): jobs and logins cross the network readable; use sslmode=verify-full</translation>
    </message>
    <message>
        <source>il giornale del negozio su %1</source>
        <translation>the shop&apos;s journal on %1</translation>
    </message>
    <message>
        <source>impossibile raggiungere il giornale del negozio: il driver PostgreSQL di Qt (QPSQL, pacchetto libqt6sql6-psql) non è installato</source>
        <translation>cannot reach the shop&apos;s journal: Qt&apos;s PostgreSQL driver (QPSQL, package libqt6sql6-psql) is not installed</translation>
    </message>
    <message>
        <source>impossibile raggiungere il giornale del negozio su %1: %2</source>
        <translation>cannot reach the shop&apos;s journal on %1: %2</translation>
    </message>
    <message>
        <source>impossibile leggere il giornale del negozio: %1</source>
        <translation>cannot read the shop&apos;s journal: %1</translation>
    </message>
    <message>
        <source>il database del negozio %1 non contiene ancora un giornale: il suo amministratore esegue ciò che stampa vardo-cli journal server-sql</source>
        <translation>the shop&apos;s database %1 holds no journal yet: its administrator runs what vardo-cli journal server-sql prints</translation>
    </message>
    <message>
        <source>il suo schema non ha una versione</source>
        <translation>its schema has no version</translation>
    </message>
    <message>
        <source>il giornale del negozio su %1 ha la versione dello schema %2, più recente di quella di questo programma (%3): aggiornare vardo a questo banco</source>
        <translation>the shop&apos;s journal on %1 has schema version %2, newer than this program&apos;s (%3): update vardo at this counter</translation>
    </message>
    <message>
        <source>il giornale del negozio su %1 ha la versione dello schema %2, più vecchia di quella di questo programma (%3): il suo amministratore esegue ciò che stampa vardo-cli journal server-sql</source>
        <translation>the shop&apos;s journal on %1 has schema version %2, older than this program&apos;s (%3): its administrator runs what vardo-cli journal server-sql prints</translation>
    </message>
    <message>
        <source>il ruolo %1 non può aggiungere record al giornale del negozio: concedergli vardo_banco</source>
        <translation>the role %1 cannot add records to the shop&apos;s journal: grant it vardo_banco</translation>
    </message>
    <message>
        <source>impossibile raggiungere il giornale del negozio: %1</source>
        <translation>cannot reach the shop&apos;s journal: %1</translation>
    </message>
    <message>
        <source>il giornale del negozio non ha preso i record: %1</source>
        <translation>the shop&apos;s journal did not take the records: %1</translation>
    </message>
    <message>
        <source>record del negozio %1: %2</source>
        <translation>shop&apos;s record %1: %2</translation>
    </message>
    <message>
        <source>il suo comando non è tra quelli che questo programma conosce</source>
        <translation>its command is none this program knows</translation>
    </message>
    <message>
        <source>il suo tipo non è tra quelli che questo programma conosce</source>
        <translation>its kind is none this program knows</translation>
    </message>
    <message>
        <source>la sua verifica non è tra quelle che questo programma conosce</source>
        <translation>its verification is none this program knows</translation>
    </message>
    <message>
        <source>Ripristino eseguito con successo</source>
        <translation>Restore completed successfully</translation>
    </message>
    <message>
        <source>impossibile scrivere il giornale %1: il disco è pieno (liberare un po&apos; di spazio)</source>
        <translation>cannot write the journal %1: the disk is full (free some room on it)</translation>
    </message>
    <message>
        <source>impossibile scrivere il giornale %1: il file o la sua cartella è di sola lettura</source>
        <translation>cannot write the journal %1: the file or its folder is read-only</translation>
    </message>
    <message>
        <source>impossibile scrivere il giornale %1: %2</source>
        <translation>cannot write the journal %1: %2</translation>
    </message>
    <message>
        <source>%1 non è un file normale e non può contenere un giornale</source>
        <translation>%1 is not a regular file and cannot hold a journal</translation>
    </message>
    <message>
        <source>il giornale %1 è bloccato da un altro programma</source>
        <translation>the journal %1 is locked by another program</translation>
    </message>
    <message>
        <source>è danneggiato</source>
        <translation>it is damaged</translation>
    </message>
    <message>
        <source>impossibile leggere il giornale %1: %2</source>
        <translation>cannot read the journal %1: %2</translation>
    </message>
    <message>
        <source>impossibile scrivere il giornale %1: la cartella %2 è di sola lettura o non accessibile</source>
        <translation>cannot write the journal %1: the folder %2 is read-only or not accessible</translation>
    </message>
    <message>
        <source>contiene il database di un altro programma, non un giornale</source>
        <translation>it holds another program&apos;s database, not a journal</translation>
    </message>
    <message>
        <source>il giornale %1 è stato scritto da una versione più recente di vardo (versione del giornale %2, questo programma conosce fino alla %3); è lasciato com&apos;è</source>
        <translation>the journal %1 was written by a newer version of vardo (journal version %2, this program knows up to %3); it is left untouched</translation>
    </message>
    <message>
        <source>è troncato già nella sua intestazione</source>
        <translation>it is cut short within its header</translation>
    </message>
    <message>
        <source>è troncato: %1 byte dove la sua intestazione ne conta %2</source>
        <translation>it is cut short: %1 bytes where its header counts %2</translation>
    </message>
    <message>
        <source>è troncato: %1 byte, non un numero intero di pagine</source>
        <translation>it is cut short: %1 bytes, not a whole number of pages</translation>
    </message>
    <message>
        <source>impossibile leggere il giornale %1</source>
        <translation>cannot read the journal %1</translation>
    </message>
    <message>
        <source>non è un database di giornale</source>
        <translation>it is not a journal database</translation>
    </message>
    <message>
        <source>non è un file normale</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>un altro programma sta chiudendo il giornale %1</source>
        <translation>the journal %1 is being closed by another program</translation>
    </message>
    <message>
        <source>nessun programma lo tiene aperto e non ha un indice (-shm)</source>
        <translation>no program keeps it and it has no index (-shm)</translation>
    </message>
    <message>
        <source>non si può leggere insieme al giornale (%1)</source>
        <translation>it cannot be read with the journal (%1)</translation>
    </message>
    <message>
        <source>appartiene a un altro database</source>
        <translation>it belongs to another database</translation>
    </message>
    <message>
        <source>il giornale letto insieme a esso è danneggiato (%1)</source>
        <translation>the journal read with it is damaged (%1)</translation>
    </message>
    <message>
        <source>è danneggiato o non è un database</source>
        <translation>it is damaged or not a database</translation>
    </message>
    <message>
        <source>è danneggiato (%1)</source>
        <translation>it is damaged (%1)</translation>
    </message>
    <message>
        <source>%1 è un collegamento che non porta ad alcun file (o gira in un ciclo di collegamenti)</source>
        <translation>%1 is a link that leads to no file (or round in a loop of links)</translation>
    </message>
    <message>
        <source>nessun file del giornale indicato (il percorso è vuoto)</source>
        <translation>no journal file given (the path is empty)</translation>
    </message>
    <message>
        <source>%1 è una cartella, non un file del giornale</source>
        <translation>%1 is a folder, not a journal file</translation>
    </message>
    <message>
        <source>impossibile creare la cartella %1 per il giornale: è un collegamento che non porta a nulla</source>
        <translation>cannot create the folder %1 for the journal: it is a link to nothing</translation>
    </message>
    <message>
        <source>impossibile creare la cartella %1 per il giornale: non è una cartella</source>
        <translation>cannot create the folder %1 for the journal: it is not a folder</translation>
    </message>
    <message>
        <source>impossibile creare la cartella %1 per il giornale</source>
        <translation>cannot create the folder %1 for the journal</translation>
    </message>
    <message>
        <source>impossibile leggere il giornale %1: un altro programma lo tiene occupato</source>
        <translation>cannot read the journal %1: another program keeps it busy</translation>
    </message>
    <message>
        <source>il driver SQLite di Qt (QSQLITE) non è installato</source>
        <translation>the Qt SQLite driver (QSQLITE) is not installed</translation>
    </message>
    <message>
        <source>impossibile preparare il giornale %1: un altro programma lo tiene occupato</source>
        <translation>cannot prepare the journal %1: another program keeps it busy</translation>
    </message>
    <message>
        <source>impossibile preparare il giornale %1: %2</source>
        <translation>cannot prepare the journal %1: %2</translation>
    </message>
    <message>
        <source>impossibile iniziare un nuovo giornale in %1</source>
        <translation>cannot start a fresh journal at %1</translation>
    </message>
    <message>
        <source>il file %1-wal accanto al giornale non è il suo (%2): il prossimo lavoro lo mette da parte</source>
        <translation>the file %1-wal beside the journal is not its own (%2): the next job sets it aside</translation>
    </message>
    <message>
        <source>il giornale %1 non si può usare (%2): il prossimo lavoro lo mette da parte e ne inizia uno nuovo</source>
        <translation>the journal %1 cannot be used (%2): the next job sets it aside and starts a new one</translation>
    </message>
    <message>
        <source>il giornale %1 non si può usare (%2) e non si può mettere da parte</source>
        <translation>the journal %1 cannot be used (%2) and cannot be set aside</translation>
    </message>
    <message>
        <source>il giornale %1 non si poteva usare (%2); è stato messo da parte come %3 e ne è stato iniziato uno nuovo</source>
        <translation>the journal %1 could not be used (%2); it was set aside as %3 and a new journal started</translation>
    </message>
    <message>
        <source>il file %1-wal accanto al giornale non è il suo (%2) e non si può mettere da parte</source>
        <translation>the file %1-wal beside the journal is not its own (%2) and cannot be set aside</translation>
    </message>
    <message>
        <source>il file %1-wal accanto al giornale non era il suo (%2); è stato messo da parte come %3-wal, senza leggerlo</source>
        <translation>the file %1-wal beside the journal was not its own (%2); it was set aside as %3-wal, unread</translation>
    </message>
    <message>
        <source>un record il cui numero %1 non è un numero</source>
        <translation>a record whose number %1 is not a number</translation>
    </message>
    <message>
        <source>record %1: %2</source>
        <translation>record %1: %2</translation>
    </message>
    <message>
        <source>un numero che nessun lavoro riceve</source>
        <translation>a number no job is given</translation>
    </message>
    <message>
        <source>la sua ora %1 non si può leggere</source>
        <translation>its time %1 cannot be read</translation>
    </message>
    <message>
        <source>il suo comando %1 non è tra quelli che questo programma conosce</source>
        <translation>its command %1 is none this program knows</translation>
    </message>
    <message>
        <source>la sua voce di catalogo %1 non è un numero</source>
        <translation>its catalogue entry %1 is not a number</translation>
    </message>
    <message>
        <source>il suo tipo %1 non è tra quelli che questo programma conosce</source>
        <translation>its kind %1 is none this program knows</translation>
    </message>
    <message>
        <source>il suo esito %1 non è un codice di esito</source>
        <translation>its result %1 is no result code</translation>
    </message>
    <message>
        <source>la sua verifica %1 non è tra quelle che questo programma conosce</source>
        <translation>its verification %1 is none this program knows</translation>
    </message>
    <message>
        <source>la sua durata %1 non è un numero</source>
        <translation>its duration %1 is not a number</translation>
    </message>
    <message>
        <source>riletto, il record non c&apos;è</source>
        <translation>the record is not there when read back</translation>
    </message>
    <message>
        <source>il record riletto è diverso da quello scritto</source>
        <translation>the record read back differs from the one written</translation>
    </message>
    <message>
        <source>il giornale %1 è rimasto occupato (un altro programma ci sta scrivendo)</source>
        <translation>the journal %1 stayed busy (another program is writing to it)</translation>
    </message>
    <message>
        <source>il giornale non è aperto</source>
        <translation>the journal is not open</translation>
    </message>
    <message>
        <source>il giornale %1 resta occupato (un altro programma ci sta scrivendo)</source>
        <translation>the journal %1 stays busy (another program is writing to it)</translation>
    </message>
    <message>
        <source>impossibile leggere il giornale %1: è danneggiato</source>
        <translation>cannot read the journal %1: it is damaged</translation>
    </message>
    <message>
        <source>i record da %1 a %2 non si possono leggere: lì il giornale è danneggiato</source>
        <translation>records %1 to %2 cannot be read: the journal is damaged there</translation>
    </message>
    <message>
        <source>i record da %1 in su non si possono leggere: lì il giornale è danneggiato</source>
        <translation>the records from %1 up cannot be read: the journal is damaged there</translation>
    </message>
    <message>
        <source>non c&apos;è alcun giornale in %1</source>
        <translation>there is no journal at %1</translation>
    </message>
    <message>
        <source>il giornale %1 non si può leggere: %2</source>
        <translation>the journal %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>il giornale %1 è danneggiato (%2): i record che non si possono leggere sono elencati come tali</source>
        <translation>the journal %1 is damaged (%2): the records that cannot be read are listed as such</translation>
    </message>
    <message>
        <source>il file %1-wal accanto al giornale non è il suo (%2): non è stato letto</source>
        <translation>the file %1-wal beside the journal is not its own (%2): it was not read</translation>
    </message>
    <message>
        <source>il file %1 contiene il database di un altro programma, non un giornale</source>
        <translation>the file %1 holds another program&apos;s database, not a journal</translation>
    </message>
    <message>
        <source>il record %1 non si può leggere: lì il giornale è danneggiato</source>
        <translation>record %1 cannot be read: the journal is damaged there</translation>
    </message>
    <message>
        <source>%1 record di %2 non si possono leggere e non sono stati inviati</source>
        <translation>%1 records of %2 cannot be read and were not sent</translation>
    </message>
</context>
</TS>
